// The scrolling caption in the built-in fonts: 0x22 refreshes or appends to it,
// 0x80 stores the boot caption (and shows it), 0x24 gives the caption shown a
// display time. A transfer whose check bytes are wrong changes nothing.
#include "common/bytes.h"
#include "sim/caption_text.h"
#include "sim/command_table.h"
#include "sim/virtual_device.h"

namespace zimu::sim {

namespace {

// 0x22: 5A 5B A 22 N P (N xor P), queue; then F nH nL; then n caption bytes and their check.
constexpr qsizetype kScrollHeaderLength = 7;
// N, the queue count, sits at offset 4 of 5A 5B A 22 N P check; it is passed to QueuedCommand as
// the count offset.
constexpr qsizetype kScrollCountOffset = 4;
// The size block is F nH nL: one font byte, then the caption length as a big-endian word.
constexpr qsizetype kScrollSizeBlockLength = 3;

// 0x80: 5A 5B A 80 00 F mH mL N 01 check, queue; then FE 00 nH nL, n caption bytes, check.
constexpr qsizetype kBootHeaderLength = 11;
// N is at offset 8 of 5A 5B A 80 00 F mH mL N 01 check; offsets 6 and 7 hold the payload length m.
constexpr qsizetype kBootCountOffset = 8;
// The check byte at offset 10 is the XOR that BootHeader computes over the header bytes from
// offset 4 up to it.
constexpr qsizetype kBootCheckOffset = 10;
// The payload opens with FE 00 nH nL, so its caption bytes begin at offset 4 and n must equal the
// payload length minus 4.
constexpr qsizetype kBootPayloadLead = 4;

// 0x24: 5A 5B A 24 N tH tL K, queue.
constexpr qsizetype kTimeLength = 8;
// N is at offset 4 of 5A 5B A 24 N tH tL K; SetDisplayTime reads the seconds from offsets 5 and 6
// and the kind K from offset 7.
constexpr qsizetype kTimeCountOffset = 4;

// Any value other than 1 is named large; every caller has already rejected fonts above 1 through
// WrongFont.
QString FontName(quint8 font) {
    return font == 1 ? QStringLiteral("small") : QStringLiteral("large");
}

// Returns nothing for fonts 0 and 1; for any other value it returns an ignore outcome that the
// caller passes back unchanged.
std::optional<Outcome> WrongFont(quint8 font) {
    if (font <= 1) {
        return std::nullopt;
    }
    return Outcome::ignore(QStringLiteral("font %1 is neither 0 nor 1").arg(ByteName(font)));
}

// The check is tested before the append byte, so a header with a bad check is reported as a check
// error even if P is also out of range. Example: N=2, P=1 gives an expected check of 3.
// kAwaitingData keeps the transfer open for the blocks that nextBlock sizes.
Outcome ScrollHeader(VirtualDevice&, const Frame& frame) {
    const quint8 count = frame.at(4);
    const quint8 append = frame.at(5);
    const auto expected = static_cast<quint8>(count ^ append);
    if (frame.at(6) != expected) {
        return WrongCheck(QStringLiteral("header"), expected, frame.at(6), kWrongHeaderCheck);
    }
    if (append > 1) {
        return Outcome::ignore(
            QStringLiteral("append byte %1 is neither 0 nor 1").arg(ByteName(append)));
    }
    Outcome outcome =
        Outcome::accept({}, append == 1 ? QStringLiteral("append: font and length follow")
                                        : QStringLiteral("refresh: font and length follow"));
    outcome.delivery = kAwaitingData;
    return outcome;
}

// Runs once per data block. On the first call (the 3-byte size block) it only validates the font
// and stores nothing. On the second call it checks the caption against the XOR of the size block
// and the caption bytes. Example: sizes 01 00 02 and caption 41 42 give 03 ^ 03, so the expected
// check is 00.
Outcome ScrollBlock(VirtualDevice& device, const Frame& header,
                    const QList<QByteArray>& earlierBlocks, const QByteArray& block) {
    if (earlierBlocks.isEmpty()) {
        const auto font = static_cast<quint8>(block.at(0));
        if (auto wrong = WrongFont(font)) {
            return *wrong;
        }
        Outcome outcome =
            Outcome::accept({}, QStringLiteral("%1 font, %2 caption bytes and their check follow")
                                    .arg(FontName(font))
                                    .arg(WordAt(block, 1)));
        outcome.delivery = kAwaitingData;
        return outcome;
    }
    const QByteArray& sizes = earlierBlocks.first();
    // The final byte of the block is the check, not caption text.
    const QByteArray caption = block.left(block.size() - 1);
    const auto expected = static_cast<quint8>(XorBytes(sizes) ^ XorBytes(caption));
    if (static_cast<quint8>(block.back()) != expected) {
        return WrongCheck(QStringLiteral("caption"), expected, static_cast<quint8>(block.back()),
                          kWrongDataCheck);
    }
    // The font is read again from the size block because the first call stored nothing.
    const auto font = static_cast<quint8>(sizes.at(0));
    std::optional<ScrollingCaption>& shown = device.state().scrollingCaption;
    // Appending happens only when P is 1 and a caption already exists; an append to an empty state
    // falls through and creates a new caption that is still marked "append".
    if (header.at(5) == 1 && shown) {
        // Appended text scrolls on in the same caption, under the display time it has.
        shown->bytes += caption;
        shown->font = font;
        shown->lastSend = QStringLiteral("append");
        return Outcome::accept({}, QStringLiteral("appended %1, now %2 bytes")
                                       .arg(CaptionExcerpt(caption))
                                       .arg(shown->bytes.size()));
    }
    // A new caption gets a default DisplayTime, which drops any display time set earlier by 0x24.
    shown = ScrollingCaption{
        font, caption, header.at(5) == 1 ? QStringLiteral("append") : QStringLiteral("refresh"),
        DisplayTime{}};
    return Outcome::accept({}, QStringLiteral("scrolling caption %1 in the %2 font")
                                   .arg(CaptionExcerpt(caption), FontName(font)));
}

// The checks run in order: XOR check, fixed bytes 00 and 01, font, then payload length. The first
// one that fails decides the outcome, and the state is never touched here.
Outcome BootHeader(VirtualDevice&, const Frame& frame) {
    const quint8 expected = XorBytes(frame.bytes, 4, kBootCheckOffset);
    if (frame.at(kBootCheckOffset) != expected) {
        return WrongCheck(QStringLiteral("header"), expected, frame.at(kBootCheckOffset),
                          kWrongHeaderCheck);
    }
    if (frame.at(4) != 0x00 || frame.at(9) != 0x01) {
        return Outcome::ignore(QStringLiteral("bytes 4 and 9 must be 0x00 and 0x01, got %1 and %2")
                                   .arg(ByteName(frame.at(4)), ByteName(frame.at(9))));
    }
    if (auto wrong = WrongFont(frame.at(5))) {
        return *wrong;
    }
    // m includes the 4 lead bytes FE 00 nH nL; the transfer then expects m + 1 bytes, the extra
    // one being the check.
    if (frame.word(6) < kBootPayloadLead) {
        return Outcome::ignore(
            QStringLiteral("payload length %1 is shorter than its 4 leading bytes")
                .arg(frame.word(6)));
    }
    Outcome outcome = Outcome::accept(
        {},
        QStringLiteral("boot caption: %1 payload bytes and their check follow").arg(frame.word(6)));
    outcome.delivery = kAwaitingData;
    return outcome;
}

// Unlike 0x22, the check here covers only the payload, lead bytes included. Example: a 9-byte
// block holds an 8-byte payload, so nH nL must read 4.
Outcome BootPayload(VirtualDevice& device, const Frame& header, const QList<QByteArray>&,
                    const QByteArray& block) {
    const QByteArray payload = block.left(block.size() - 1);
    const quint8 expected = XorBytes(payload);
    if (static_cast<quint8>(block.back()) != expected) {
        return WrongCheck(QStringLiteral("payload"), expected, static_cast<quint8>(block.back()),
                          kWrongDataCheck);
    }
    if (!payload.startsWith(QByteArray("\xFE\x00", 2))) {
        return Outcome::ignore(
            QStringLiteral("payload must begin FE 00, got %1").arg(HexText(payload.left(2))));
    }
    const int length = WordAt(payload, 2);
    if (length != payload.size() - kBootPayloadLead) {
        return Outcome::ignore(QStringLiteral("caption length %1 does not fit a payload of %2")
                                   .arg(length)
                                   .arg(payload.size()));
    }
    // "Save as boot" is the refresh button's other face: the caption shows at once too.
    const ScrollingCaption caption{header.at(5), payload.mid(kBootPayloadLead),
                                   QStringLiteral("boot"), DisplayTime{}};
    DeviceState& state = device.state();
    // The boot copy and the shown caption start out identical; a later 0x22 changes only the shown
    // one.
    state.bootCaption = caption;
    state.scrollingCaption = caption;
    return Outcome::accept({}, QStringLiteral("boot caption %1 in the %2 font stored and shown")
                                   .arg(CaptionExcerpt(caption.bytes), FontName(caption.font)));
}

// K selects the target: 1 for the scrolling caption, 0 for the static one. When no caption of that
// kind is shown, the frame is still accepted but nothing changes. For 0, the message reports no
// limit.
Outcome SetDisplayTime(VirtualDevice& device, const Frame& frame) {
    const int seconds = frame.word(5);
    const quint8 scrolling = frame.at(7);
    if (scrolling > 1) {
        return Outcome::ignore(
            QStringLiteral("caption kind %1 is neither 0 nor 1").arg(ByteName(scrolling)));
    }
    DeviceState& state = device.state();
    DisplayTime* time = nullptr;
    if (scrolling == 1 && state.scrollingCaption) {
        time = &state.scrollingCaption->displayTime;
    } else if (scrolling == 0 && state.staticCaption) {
        time = &state.staticCaption->displayTime;
    }
    const QString what =
        scrolling == 1 ? QStringLiteral("scrolling caption") : QStringLiteral("static caption");
    if (!time) {
        return Outcome::accept(
            {}, QStringLiteral("display time %1 s: no %2 shown").arg(seconds).arg(what));
    }
    *time = DisplayTime::startingAt(seconds, device.clockMs());
    return Outcome::accept({}, seconds == 0
                                   ? QStringLiteral("%1 shown without time limit").arg(what)
                                   : QStringLiteral("%1 ends in %2 s").arg(what).arg(seconds));
}

}  // namespace

// nextBlock counts the parts received so far, header included. After the header alone it asks for
// the 3-byte size block, and after that for the caption length plus one check byte (00 00 05 gives
// 6). Once both blocks are in, it returns nullopt and the transfer ends.
void AddScrollingCaptionCommands(CommandTable& table) {
    // Two blocks follow: F nh nl, then the caption bytes and their check.
    CommandSpec scroll = QueuedCommand(0x22, "scrolling caption", kScrollHeaderLength,
                                       kScrollCountOffset, ScrollHeader);
    scroll.nextBlock = [](const QList<QByteArray>& parts) -> std::optional<qsizetype> {
        if (parts.size() == 1) {
            return kScrollSizeBlockLength;
        }
        if (parts.size() == 2) {
            return WordAt(parts[1], 1) + 1;
        }
        return std::nullopt;
    };
    scroll.onBlock = ScrollBlock;
    table.add(scroll);

    table.add(QueuedTransfer(
        0x80, "boot scrolling caption", kBootHeaderLength, kBootCountOffset,
        [](const Frame& header) { return header.word(6) + 1; }, BootHeader, BootPayload));
    table.add(
        QueuedCommand(0x24, "caption display time", kTimeLength, kTimeCountOffset, SetDisplayTime));
}

}  // namespace zimu::sim
