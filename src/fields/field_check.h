#pragma once

#include <QString>

#include <optional>

#include "operator/operator.h"

namespace zimu {

// What the check of an input box on every change asks the window to do: nothing
// (accepted), or show message (with title and icon) and put correctedText back.
struct FieldCheck {
    bool accepted = true;
    QString message;
    QString title;
    Operator::Icon icon = Operator::Icon::None;
    QString correctedText;  // the box's text afterwards (the text itself when accepted)

    // Shows the message, if any, through op.
    void show(Operator& op) const;
};
FieldCheck AcceptedField(const QString& text);
// A refused entry: message, title "错误", error icon, the box reset to correctedText.
FieldCheck RefusedField(const QString& message, const QString& correctedText);

// A field's value at the moment an operation uses it, or the message that stops it.
struct FieldValue {
    std::optional<int> value;
    QString message;
};

// Why an operation stops before anything is sent: the box to show.
struct Refusal {
    QString text;
    QString title;
    Operator::Icon icon = Operator::Icon::None;

    void show(Operator& op) const;
};
// A field's refusal: the message, title "错误", error icon.
Refusal FieldRefusal(const QString& message);
// A limit's refusal: the message alone, no title, no icon.
Refusal PlainRefusal(const QString& message);

// The typed values of a panel's fields, or the first field's refusal.
template <typename Values>
struct FieldsRead {
    std::optional<Values> values;
    std::optional<Refusal> refusal;
};

}  // namespace zimu
