/*
 * Assembles each caption command as separate byte blocks to be written in turn. FrameBuilder makes
 * the addressed header, and local helpers supply big-endian lengths and the trailing XOR of data
 * blocks. Every length is cut to 16 bits, so captions must stay within the kMax limits to be
 * announced correctly.
 */
#include "protocol/caption_frames.h"

#include "common/bytes.h"
#include "protocol/frame.h"
#include "protocol/frames.h"

namespace zimu {

namespace {

// The header XOR starts after 5A 5B, the address and the command code.
constexpr qsizetype kHeaderCheckFrom = 4;

QByteArray WithXor(const QByteArray& bytes) {
    // Appends the XOR of every byte as one more byte.
    return bytes + static_cast<char>(XorBytes(bytes, 0, bytes.size()));
}

std::uint16_t Word(qsizetype value) {
    // Keeps only the low 16 bits, so a length of 65536 would be sent as 0.
    return static_cast<std::uint16_t>(value);
}

QByteArray WordBytes(qsizetype value) {
    const std::uint16_t w = Word(value);
    QByteArray bytes;
    bytes.append(static_cast<char>(w >> 8));
    bytes.append(static_cast<char>(w & 0xFF));
    return bytes;
}

}  // namespace

ScrollCaptionBlocks ScrollCaptionFrames(const ResolvedTarget& target, bool append,
                                        std::uint8_t font, const QByteArray& caption) {
    const std::uint8_t appendByte = append ? 1 : 0;
    const QByteArray header = FrameBuilder(target, command::kScrollCaption)
                                  .count()
                                  .byte(appendByte)
                                  .checkXor(kHeaderCheckFrom)
                                  .whole();
    // The block F nH nL is written on its own, but its bytes still count in the caption block's
    // XOR.
    const QByteArray length = static_cast<char>(font) + WordBytes(caption.size());
    const QByteArray checked = WithXor(length + caption);
    // mid drops F nH nL, leaving the caption followed by an XOR that covers them too. For F 0 and
    // caption 41 42, the XOR is 00 ^ 00 ^ 02 ^ 41 ^ 42 = 01, giving the block 41 42 01.
    return {header, length, checked.mid(length.size())};
}

BootScrollBlocks BootScrollFrames(const ResolvedTarget& target, std::uint8_t font,
                                  const QByteArray& caption) {
    // The payload is FE 00 nH nL and then the caption, so its size m = n + 4 is what the header
    // announces.
    const QByteArray payload = QByteArray("\xFE\x00", 2) + WordBytes(caption.size()) + caption;
    // count() comes after mL, so N precedes the 01 byte, and the XOR covers 00 F mH mL N 01.
    const FrameBuilder header = FrameBuilder(target, command::kBootScrollCaption)
                                    .byte(0x00)
                                    .byte(font)
                                    .word(Word(payload.size()))
                                    .count()
                                    .byte(0x01)
                                    .checkXor(kHeaderCheckFrom);
    // The header and queue are split for separate writes. The queue is empty when the target's
    // count is 0.
    return {header.header(), header.queue(), WithXor(payload)};
}

QByteArray DisplayTimeFrame(const ResolvedTarget& target, int seconds, bool scrolling) {
    return FrameBuilder(target, command::kCaptionDisplayTime)
        .count()
        .word(Word(seconds))
        .byte(scrolling ? 1 : 0)
        .whole();
}

StaticCaptionBlocks StaticCaptionFrames(const ResolvedTarget& target, std::uint8_t font,
                                        const StaticCaptionParams& params, bool boot,
                                        int displayTime, const QByteArray& caption) {
    const QByteArray header =
        FrameBuilder(target, command::kStaticCaption)
            .count()
            .byte(font)
            .byte(static_cast<std::uint8_t>(params.lineSpacing))
            .word(Word(params.horizontalOffset))
            .word(Word(params.verticalPosition))
            .byte(static_cast<std::uint8_t>(params.background + 32 * params.brightness))
            .word(Word(caption.size()))
            .byte(boot ? 1 : 0)
            .word(Word(displayTime))
            .checkXor(kHeaderCheckFrom)
            .whole();
    // This XOR covers only the caption bytes, not the header.
    return {header, WithXor(caption)};
}

}  // namespace zimu
