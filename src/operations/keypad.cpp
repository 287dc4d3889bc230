/*
 * Sends each keypad and overlay-test frame through SendAndAwaitAck, which opens a Transaction,
 * writes the frame whole or paced, and waits for a one-byte reply that IsAck must accept. A write
 * error becomes port failed with no box. No reply becomes no answer, and any other reply becomes
 * wrong answer, both after the failure box. The style keys go through SendStyle, which calls the
 * optional ShowStyle callback before sending the style frame. NextGraphicStyle reads the device's
 * parameters in a transaction of its own, which ends before the style frame's transaction opens.
 */
#include "operations/keypad.h"

#include "link/serial_link.h"
#include "link/transaction.h"
#include "operator/operator.h"
#include "protocol/frames.h"
#include "protocol/graphic_params.h"
#include "protocol/setup_frames.h"

namespace zimu {

namespace {

const QString kCommunicationError = QStringLiteral("通信错误！");
// The arrow keys' box: the text "错误" under the program's own title.
const QString kArrowError = QStringLiteral("错误");
const QString kProgramTitle = QStringLiteral("zimu");

// How the frame goes out: one write, or the link's paced pieces.
enum class Write { Whole, Paced };

// The text and title of the box shown when the acknowledgement is missing or wrong; the default
// has an empty title.
struct AckFailure {
    QString text;
    QString title;
};
const AckFailure kCommunicationFailure{kCommunicationError, QString()};

OperationResult SendAndAwaitAck(SerialLink& link, Operator& op, const QByteArray& frame,
                                Write write, int timeoutMs,
                                const AckFailure& failure = kCommunicationFailure) {
    Transaction transaction(link);
    const SerialError error =
        write == Write::Whole ? transaction.write(frame) : transaction.send(frame);
    if (error != SerialError::None) {  // shown by the link
        return OperationResult::portFailed(error);
    }
    // The first argument is the byte count, so only a single byte is awaited here, for at most
    // timeoutMs.
    const std::optional<QByteArray> reply = transaction.await(1, timeoutMs);
    if (reply && IsAck(*reply)) {
        return OperationResult::ok();
    }
    op.message(failure.text, failure.title, Operator::Icon::None);
    // A reply that came but is not the acknowledgement is a wrong answer, and no reply at all is
    // no answer; both carry the box's text as their message.
    return reply ? OperationResult::wrongAnswer(failure.text)
                 : OperationResult::noAnswer(failure.text);
}

StyleChange SendStyle(SerialLink& link, Operator& op, int style, std::uint8_t address,
                      const ShowStyle& showStyle) {
    // The callback defaults to an empty std::function, and calling an empty one would throw, so it
    // is tested first.
    if (showStyle) {
        showStyle(style);
    }
    const QByteArray frame = GraphicStyleFrame(address, static_cast<std::uint8_t>(style));
    // newStyle is the sent style even when the acknowledgement fails, because the display already
    // shows it; only status tells how the send went.
    return {style, SendAndAwaitAck(link, op, frame, Write::Paced, kAckTimeoutMs)};
}

}  // namespace

OperationResult MoveOrResize(SerialLink& link, Operator& op, ArrowKey key, ArrowMode mode,
                             std::uint16_t step) {
    return SendAndAwaitAck(link, op, MoveResizeFrame(key, mode, step), Write::Whole,
                           kMoveAckTimeoutMs, {kArrowError, kProgramTitle});
}

OperationResult SetDisplayAttribute(SerialLink& link, Operator& op, DisplayAttribute attribute) {
    return SendAndAwaitAck(link, op, DisplayAttributeFrame(attribute), Write::Paced, kAckTimeoutMs);
}

OperationResult SaveGraphicSettings(SerialLink& link, Operator& op) {
    return SendAndAwaitAck(link, op, SaveGraphicFrame(), Write::Whole, kSaveAckTimeoutMs);
}

OperationResult ShowOverlayTest(SerialLink& link, Operator& op, std::uint8_t position,
                                std::uint16_t startCode, std::uint8_t count) {
    return SendAndAwaitAck(link, op, OverlayTestFrame(position, startCode, count), Write::Whole,
                           kAckTimeoutMs);
}

OperationResult ClearOverlayTest(SerialLink& link, Operator& op) {
    return SendAndAwaitAck(link, op, ClearCharactersFrame(), Write::Whole, kAckTimeoutMs);
}

StyleChange StepGraphicStyle(SerialLink& link, Operator& op, int currentStyle, StyleStep step,
                             std::uint8_t address, const ShowStyle& showStyle) {
    // For example, from 34 with Up the result is 35, which is refused here with an empty message,
    // so neither the callback nor the link is touched.
    const int style = currentStyle + (step == StyleStep::Up ? 1 : -1);
    // The styles run 0-34 without wrapping; a display outside them moves nowhere.
    if (style < 0 || style > kMaxGraphicStyle) {
        return {std::nullopt, OperationResult::refused(QString())};
    }
    return SendStyle(link, op, style, address, showStyle);
}

StyleChange NextGraphicStyle(SerialLink& link, Operator& op, std::uint8_t address,
                             const ShowStyle& showStyle) {
    std::optional<QByteArray> reply;
    {
        // The transaction lives only inside this block, so it has ended before SendStyle opens the
        // style frame's own transaction.
        Transaction transaction(link);
        if (transaction.write(ReadGraphicParamsFrame()) != SerialError::None) {
            return {std::nullopt, OperationResult::portFailed(transaction.error())};
        }
        reply = transaction.await(kGraphicParamsLength, kGraphicParamsTimeoutMs);
    }
    // A reply that ParseGraphicParams rejects is treated like a missing one: the same box and a
    // no-answer result.
    const std::optional<GraphicParams> params = reply ? ParseGraphicParams(*reply) : std::nullopt;
    if (!params) {
        // A style taken from bytes that never came would move the graphic blindly.
        op.message(kCommunicationError, QString(), Operator::Icon::None);
        return {std::nullopt, OperationResult::noAnswer(kCommunicationError)};
    }
    // The next style wraps instead of stopping: 5 goes to 6, 34 goes to 0, and a read style above
    // 34 also goes to 0.
    const int next = params->style >= kMaxGraphicStyle ? 0 : params->style + 1;
    return SendStyle(link, op, next, address, showStyle);
}

}  // namespace zimu
