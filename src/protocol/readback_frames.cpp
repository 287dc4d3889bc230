#include "protocol/readback_frames.h"

#include "common/gbk.h"
#include "protocol/frame.h"
#include "protocol/frames.h"

namespace zimu {

namespace {

constexpr std::uint8_t kCaptionAndParameters = 0xFE;
constexpr std::uint8_t kStaticTextKind = 0x01;
constexpr char kStaticLineBreak = '\xFF';

int byteAt(const QByteArray& bytes, qsizetype i) {
    return i < bytes.size() ? static_cast<unsigned char>(bytes.at(i)) : 0;
}

// The character of one code: two bytes of code page 936, or one below 256.
QString characterOf(int high, int low) {
    if (high == 0) {
        return decodeGbk(QByteArray(1, static_cast<char>(low)));
    }
    QByteArray pair;
    pair.append(static_cast<char>(high));
    pair.append(static_cast<char>(low));
    return decodeGbk(pair);
}

}  // namespace

QByteArray captionInfoRequestFrame(std::uint8_t address) {
    return FrameBuilder(address, command::kReadStoredBlock).byte(kCaptionAndParameters).header();
}

QByteArray staticCaptionRequestFrame(std::uint8_t address) {
    return FrameBuilder(address, command::kReadStaticCaption).bytes({0x55, 0x09}).header();
}

CaptionInfoHead parseCaptionInfoHead(const QByteArray& head) {
    return {256 * byteAt(head, 0) + byteAt(head, 1), byteAt(head, 2)};
}

StaticCaptionHeader parseStaticCaptionHeader(const QByteArray& header) {
    return {byteAt(header, 0) == kStaticTextKind, byteAt(header, 1),
            256 * byteAt(header, 2) + byteAt(header, 3)};
}

QString decodeCaptionPairs(const QByteArray& bytes) {
    QString text;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        text += characterOf(byteAt(bytes, i), byteAt(bytes, i + 1));
    }
    return text;
}

QString decodeStaticCaptionText(const QByteArray& bytes) {
    QString text;
    qsizetype i = 0;
    while (i < bytes.size()) {
        if (bytes.at(i) == kStaticLineBreak) {
            text += QStringLiteral("\r\n");
            ++i;
        } else if (i + 1 < bytes.size()) {
            text += characterOf(byteAt(bytes, i), byteAt(bytes, i + 1));
            i += 2;
        } else {
            break;  // half a character
        }
    }
    return text;
}

}  // namespace zimu
