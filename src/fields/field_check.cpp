#include "fields/field_check.h"

namespace zimu {

void FieldCheck::show(Operator& op) const {
    if (!message.isEmpty()) {
        op.message(message, title, icon);
    }
}

FieldCheck acceptedField(const QString& text) {
    FieldCheck check;
    check.correctedText = text;
    return check;
}

FieldCheck refusedField(const QString& message, const QString& correctedText) {
    FieldCheck check;
    check.accepted = false;
    check.message = message;
    check.title = QStringLiteral("错误");
    check.icon = Operator::Icon::Error;
    check.correctedText = correctedText;
    return check;
}

void Refusal::show(Operator& op) const {
    op.message(text, title, icon);
}

Refusal fieldRefusal(const QString& message) {
    return {message, QStringLiteral("错误"), Operator::Icon::Error};
}

Refusal plainRefusal(const QString& message) {
    return {message, QString(), Operator::Icon::None};
}

}  // namespace zimu
