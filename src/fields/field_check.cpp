/*
 * Builds the two kinds of result the field code hands back to the window. A FieldCheck comes from
 * the on-change check of a box, and a Refusal is what stops an operation before it sends. Both are
 * shown through an Operator.
 */
#include "fields/field_check.h"

namespace zimu {

void FieldCheck::show(Operator& op) const {
    // An accepted check carries no message, so showing it does nothing.
    if (!message.isEmpty()) {
        op.message(message, title, icon);
    }
}

FieldCheck AcceptedField(const QString& text) {
    FieldCheck check;
    check.correctedText = text;
    return check;
}

FieldCheck RefusedField(const QString& message, const QString& correctedText) {
    FieldCheck check;
    check.accepted = false;
    check.message = message;
    check.title = QStringLiteral("错误");
    check.icon = Operator::Icon::Error;
    check.correctedText = correctedText;
    return check;
}

void Refusal::show(Operator& op) const {
    // Shows the box even when the title is empty, as a PlainRefusal's is.
    op.message(text, title, icon);
}

Refusal FieldRefusal(const QString& message) {
    return {message, QStringLiteral("错误"), Operator::Icon::Error};
}

Refusal PlainRefusal(const QString& message) {
    return {message, QString(), Operator::Icon::None};
}

}  // namespace zimu
