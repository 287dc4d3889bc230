/*
 * Reads a device's static caption over the serial link and turns whatever arrived into one report
 * string. ReadStaticCaption sends the request inside a single Transaction, waits for the
 * fixed-size header and, only for a text caption of non-zero length, waits for lengthOrHeight more
 * bytes. StaticCaptionReportText then builds the wording from the parts that came, so successes
 * and failures share one text. That text becomes the status message only when the status is not
 * done.
 */
#include "readback/static_caption_readback.h"

#include "link/serial_link.h"
#include "link/transaction.h"
#include "protocol/readback_frames.h"

namespace zimu {

namespace {

constexpr int kReadTimeoutMs = 3000;
constexpr int kSmallDots = 0x20;

QString PrefixFor(std::uint8_t address) {
    return QStringLiteral("(地址码 ") + QString::number(address) + QStringLiteral(" 的设备)  ");
}

}  // namespace

QString StaticCaptionTitle() {
    return QStringLiteral("获得指定地址的静止字幕信息");
}

QString StaticCaptionReportText(std::uint8_t address, const std::optional<QByteArray>& header,
                                const std::optional<QByteArray>& caption) {
    const QString prefix = PrefixFor(address);
    // A missing header and a short header are both reported as a communication error, before any
    // field is parsed.
    if (!header || header->size() < kStaticHeaderBytes) {
        return prefix + QStringLiteral("通信错误！");
    }
    const StaticCaptionHeader h = ParseStaticCaptionHeader(*header);
    if (h.lengthOrHeight == 0) {
        return prefix + QStringLiteral("无静止字幕！");
    }
    // Graphic caption: each byte holds 8 dots of a row, so dotsOrWidth 16 and lengthOrHeight 32
    // report "128 x 32  总字节数：512".
    if (!h.text) {
        return prefix + QStringLiteral("图形格式：") + QString::number(8 * h.dotsOrWidth) +
               QStringLiteral(" x ") + QString::number(h.lengthOrHeight) +
               QStringLiteral("  总字节数：") + QString::number(h.dotsOrWidth * h.lengthOrHeight);
    }
    if (!caption) {
        return prefix + QStringLiteral("通信错误！");
    }
    // Only 0x20 means 32x32; every other dots value is reported as 48x48.
    const QString size =
        h.dotsOrWidth == kSmallDots ? QStringLiteral("32x32") : QStringLiteral("48x48");
    // Only the announced number of bytes is decoded, even if the buffer holds more.
    return prefix + QStringLiteral("字幕为") + size + QStringLiteral("点阵,信息内容是：\r\n\r\n") +
           DecodeStaticCaptionText(caption->left(h.lengthOrHeight));
}

ReadBackReport ReadStaticCaption(SerialLink& link, std::uint8_t address) {
    std::optional<QByteArray> header;
    std::optional<QByteArray> caption;
    OperationResult status = OperationResult::ok();
    {
        Transaction transaction(link);
        transaction.send(StaticCaptionRequestFrame(address));
        header = transaction.awaitPart(kStaticHeaderBytes, kReadTimeoutMs);
        if (header) {
            const StaticCaptionHeader h = ParseStaticCaptionHeader(*header);
            // A graphic caption or a zero length needs no second wait; only a text caption's bytes
            // follow the header.
            if (h.text && h.lengthOrHeight > 0) {
                caption = transaction.await(h.lengthOrHeight, kReadTimeoutMs);
                if (!caption) {
                    status = OperationResult::noAnswer();
                }
            } else if (link.InBufferCount() > 0) {
                // More than a header that ends the reply: answers collided.
                header.reset();
                link.clearInput();
                status = OperationResult::wrongAnswer();
            }
        } else {
            status = OperationResult::noAnswer();
        }
        // A port failure replaces whatever status the waits gave.
        if (!transaction.ok()) {
            status = OperationResult::portFailed(transaction.error());
        }
    }
    // The report is built after the transaction's scope has closed, from the parts kept in header
    // and caption.
    const QString text = StaticCaptionReportText(address, header, caption);
    if (!status.done()) {
        status.message = text;
    }
    return {status, text};
}

QString StaticCaptionReport(SerialLink& link, std::uint8_t address) {
    return ReadStaticCaption(link, address).text;
}

}  // namespace zimu
