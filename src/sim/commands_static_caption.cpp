// The static caption 0x23: an 18-byte header with the layout parameters (plus its
// queue), then the caption bytes (FF ends a line) and their check. A complete,
// correct caption takes the static layer; with the boot flag it is also what a
// restart brings back.
#include "common/bytes.h"
#include "sim/caption_text.h"
#include "sim/command_table.h"
#include "sim/virtual_device.h"

namespace zimu::sim {

namespace {

constexpr qsizetype kHeaderLength = 18;
constexpr qsizetype kCountOffset = 4;
constexpr qsizetype kCheckOffset = 17;

// The caption the header announces, without its bytes yet.
StaticCaption Announced(const Frame& header) {
    StaticCaption caption;
    caption.font = header.at(5);
    caption.lineSpacing = header.at(6);
    caption.x = header.word(7);
    caption.y = header.word(9);
    caption.look = header.at(11);
    caption.bootFlag = header.at(14);
    caption.displayTime.seconds = header.word(15);
    return caption;
}

Outcome StaticHeader(VirtualDevice&, const Frame& frame) {
    const quint8 expected = XorBytes(frame.bytes, 4, kCheckOffset);
    if (frame.at(kCheckOffset) != expected) {
        return WrongCheck(QStringLiteral("header"), expected, frame.at(kCheckOffset),
                          kWrongHeaderCheck);
    }
    if (frame.at(5) > 1) {
        return Outcome::ignore(
            QStringLiteral("font %1 is neither 0 nor 1").arg(ByteName(frame.at(5))));
    }
    Outcome outcome = Outcome::accept(
        {}, QStringLiteral("static caption: %1 caption bytes and their check follow")
                .arg(frame.word(12)));
    outcome.delivery = kAwaitingData;
    return outcome;
}

Outcome StaticText(VirtualDevice& device, const Frame& header, const QList<QByteArray>&,
                   const QByteArray& block) {
    StaticCaption caption = Announced(header);
    caption.bytes = block.left(block.size() - 1);
    const quint8 expected = XorBytes(caption.bytes);
    if (static_cast<quint8>(block.back()) != expected) {
        return WrongCheck(QStringLiteral("caption"), expected, static_cast<quint8>(block.back()),
                          kWrongDataCheck);
    }
    caption.displayTime = DisplayTime::startingAt(caption.displayTime.seconds, device.clockMs());
    DeviceState& state = device.state();
    state.staticCaption = caption;
    state.shownGraphic.reset();
    if (caption.bootFlag != 0) {
        // Its display time starts again at each power-on.
        state.storedStaticCaption = caption;
        state.storedStaticCaption->displayTime.endsMs.reset();
        state.storedGraphic.reset();
    }
    return Outcome::accept({},
                           QStringLiteral("static caption %1 at %2,%3%4")
                               .arg(CaptionExcerpt(caption.bytes))
                               .arg(caption.x)
                               .arg(caption.y)
                               .arg(caption.bootFlag != 0 ? QStringLiteral(", boot") : QString()));
}

}  // namespace

void AddStaticCaptionCommands(CommandTable& table) {
    table.add(QueuedTransfer(
        0x23, "static caption", kHeaderLength, kCountOffset,
        [](const Frame& header) { return header.word(12) + 1; }, StaticHeader, StaticText));
}

}  // namespace zimu::sim
