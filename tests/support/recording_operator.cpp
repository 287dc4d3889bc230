/*
 * Implements the operator interface by appending every call to shown in call order. Questions and
 * file choices are answered by popping the front of the scripted queues. A message also runs the
 * whileMessageShown hook, and processEvents only counts its calls.
 */
#include "recording_operator.h"

namespace zimu::test {

void RecordingOperator::message(const QString& text, const QString& title, Icon icon) {
    // The hook runs after the push, so the box it receives is the last entry of shown.
    shown.push_back({Shown::Kind::Message, text, title, icon});
    if (whileMessageShown) {
        whileMessageShown(shown.back());
    }
}

bool RecordingOperator::askYesNo(const QString& text, const QString& title, Icon icon,
                                 DefaultButton defaultButton, bool) {
    shown.push_back({Shown::Kind::Question, text, title, icon, defaultButton});
    // Once the queue is used up, every further question gets defaultAnswer. The systemModal flag
    // is neither used nor recorded.
    if (answers.empty()) {
        return defaultAnswer;
    }
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

void RecordingOperator::showNotice(const QString& text, int pauseMs) {
    // Notices have no title; the pause is kept so tests can check how long the notice was meant to
    // stay.
    Shown s{Shown::Kind::Notice, text, {}};
    s.pauseMs = pauseMs;
    shown.push_back(s);
}

void RecordingOperator::showBusyNotice(const QString& text) {
    shown.push_back({Shown::Kind::BusyNotice, text, {}});
}

void RecordingOperator::hideNotice() {
    shown.push_back({Shown::Kind::HideNotice, {}, {}});
}

void RecordingOperator::showReport(const QString& text) {
    shown.push_back({Shown::Kind::Report, text, {}});
}

std::optional<QString> RecordingOperator::chooseOpenFile(const QString& title, const QStringList&,
                                                         const QString& startFolder) {
    // The text is where the choice starts.
    shown.push_back({Shown::Kind::FileChoice, startFolder, title});
    // An empty queue acts like a cancelled dialog. A queued nullopt is consumed and also cancels,
    // so tests can script a cancel followed by a real choice.
    if (files.empty()) {
        return std::nullopt;
    }
    // Copy the text, not the optional: GCC 12 at -O2 warns (maybe-uninitialized) on the copy.
    const bool chosen = files.front().has_value();
    const QString file = chosen ? *files.front() : QString();
    files.pop_front();
    if (!chosen) {
        return std::nullopt;
    }
    return file;
}

void RecordingOperator::processEvents() {
    ++processEventsCalls;
}

// Filters by kind but keeps call order, so a test can compare a sequence of texts.
QStringList RecordingOperator::texts(Shown::Kind kind) const {
    QStringList out;
    for (const auto& s : shown) {
        if (s.kind == kind) {
            out << s.text;
        }
    }
    return out;
}

}  // namespace zimu::test
