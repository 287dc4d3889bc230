/*
 * Records the link's overflow count when an operation starts, and turns a later overflow that no
 * box has told of yet into the several-devices text, once.
 */
#include "app/several_answers_note.h"

#include "link/serial_link.h"

namespace zimu::app {

QString SeveralAnswersText(int received, int expected) {
    return QStringLiteral(
               "收到%1个字节，而一台设备只应答%2个字节：可能有多台设备同时应答了。\r\n"
               "请只连接一台设备后再试；按地址发送时，请确认没有两台设备使用同一个地址码。")
        .arg(received)
        .arg(expected);
}

SeveralAnswersNote::SeveralAnswersNote(const SerialLink& link) : link_(link) {
    startOperation();
}

void SeveralAnswersNote::startOperation() {
    told_ = link_.replyOverflowCount();
}

QString SeveralAnswersNote::take() {
    const int met = link_.replyOverflowCount();
    // For example: the count is 2 at the start and one overflow happens in this operation. 3
    // differs from 2, so the text is returned and told_ becomes 3, and the next box gets nothing.
    if (met == told_ || !link_.lastReplyOverflow()) {
        return QString();
    }
    told_ = met;
    const SerialLink::ReplyOverflow overflow = *link_.lastReplyOverflow();
    return SeveralAnswersText(overflow.received, overflow.expected);
}

}  // namespace zimu::app
