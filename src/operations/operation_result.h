#pragma once

#include <QString>

#include "link/serial_error.h"

namespace zimu {

// How a device operation ended. The window shows it; zimu-cli turns it into its
// exit status through one table.
enum class Outcome {
    Done,         // it did what it was asked
    Cancelled,    // the operator cancelled a dialog (a file choice): nothing happened
    Declined,     // the operator answered No to the operation's question
    Refused,      // an input or the targets stopped it before anything was sent
    PortFailed,   // the port did not open or a write failed (the link showed why)
    NoAnswer,     // a device did not answer in time
    WrongAnswer,  // a device answered something else than the operation expects
};

// Never dropped silently: the compiler refuses a call whose result is ignored.
struct [[nodiscard]] OperationResult {
    Outcome outcome = Outcome::Done;
    // The refusal's message, or the message the operation ended with.
    QString message;
    // The link's error when the port failed.
    SerialError linkError = SerialError::None;

    bool done() const { return outcome == Outcome::Done; }

    static OperationResult ok(const QString& message = QString()) {
        return {Outcome::Done, message, SerialError::None};
    }
    static OperationResult cancelled() {
        return {Outcome::Cancelled, QString(), SerialError::None};
    }
    static OperationResult declined() { return {Outcome::Declined, QString(), SerialError::None}; }
    static OperationResult refused(const QString& message) {
        return {Outcome::Refused, message, SerialError::None};
    }
    static OperationResult portFailed(SerialError error) {
        return {Outcome::PortFailed, QString(), error};
    }
    static OperationResult noAnswer(const QString& message = QString()) {
        return {Outcome::NoAnswer, message, SerialError::None};
    }
    static OperationResult wrongAnswer(const QString& message = QString()) {
        return {Outcome::WrongAnswer, message, SerialError::None};
    }
};

}  // namespace zimu
