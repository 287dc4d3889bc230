/*
 * Builds the two caption read-back requests for one address and decodes their answers. The heads
 * give lengths that tell how many bytes to read next. Caption bytes are decoded two at a time as
 * code page 936 through DecodeGbk. Every read goes through ByteAt, which yields 0 past the end, so
 * short input never reads out of range.
 */
#include "protocol/readback_frames.h"

#include "common/gbk.h"
#include "protocol/frame.h"
#include "protocol/frames.h"

namespace zimu {

namespace {

constexpr std::uint8_t kCaptionAndParameters = 0xFE;
constexpr std::uint8_t kStaticTextKind = 0x01;
constexpr char kStaticLineBreak = '\xFF';

int ByteAt(const QByteArray& bytes, qsizetype i) {
    return i < bytes.size() ? static_cast<unsigned char>(bytes.at(i)) : 0;
}

// The character of one code: two bytes of code page 936, or one below 256.
QString CharacterOf(int high, int low) {
    // A zero high byte marks a single-byte code, so only the low byte is decoded.
    if (high == 0) {
        return DecodeGbk(QByteArray(1, static_cast<char>(low)));
    }
    QByteArray pair;
    pair.append(static_cast<char>(high));
    pair.append(static_cast<char>(low));
    return DecodeGbk(pair);
}

}  // namespace

QByteArray CaptionInfoRequestFrame(std::uint8_t address) {
    return FrameBuilder(address, command::kReadStoredBlock).byte(kCaptionAndParameters).header();
}

QByteArray StaticCaptionRequestFrame(std::uint8_t address) {
    return FrameBuilder(address, command::kReadStaticCaption).bytes({0x55, 0x09}).header();
}

CaptionInfoHead ParseCaptionInfoHead(const QByteArray& head) {
    // Head 01 2C 01 gives captionLength 300 and fontSize 1.
    return {256 * ByteAt(head, 0) + ByteAt(head, 1), ByteAt(head, 2)};
}

StaticCaptionHeader ParseStaticCaptionHeader(const QByteArray& header) {
    return {ByteAt(header, 0) == kStaticTextKind, ByteAt(header, 1),
            256 * ByteAt(header, 2) + ByteAt(header, 3)};
}

QString DecodeCaptionPairs(const QByteArray& bytes) {
    QString text;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        text += CharacterOf(ByteAt(bytes, i), ByteAt(bytes, i + 1));
    }
    return text;
}

QString DecodeStaticCaptionText(const QByteArray& bytes) {
    QString text;
    qsizetype i = 0;
    while (i < bytes.size()) {
        // FF is tested only where a character would start. Bytes B0 A1 FF B0 A2 give a character,
        // then CR LF, then a character.
        if (bytes.at(i) == kStaticLineBreak) {
            text += QStringLiteral("\r\n");
            ++i;
        } else if (i + 1 < bytes.size()) {
            text += CharacterOf(ByteAt(bytes, i), ByteAt(bytes, i + 1));
            i += 2;
        } else {
            break;  // half a character
        }
    }
    return text;
}

}  // namespace zimu
