// Picture download 0x88: an 18-byte header (plus its queue), then one raw block
// of dots with their check byte. The device keeps a complete, correct picture as
// its static graphic; anything less leaves the previous one in place.
#include "sim/command_table.h"
#include "sim/static_graphic.h"
#include "sim/virtual_device.h"

namespace zimu::sim {

namespace {

constexpr qsizetype kHeaderLength = 18;
constexpr qsizetype kCountOffset = 13;
constexpr qsizetype kCheckOffset = 17;

quint8 XorOf(const QByteArray& bytes, qsizetype from, qsizetype to) {
    quint8 value = 0;
    for (qsizetype i = from; i < to; ++i) {
        value ^= static_cast<quint8>(bytes.at(i));
    }
    return value;
}

// The picture the header announces, without its dots yet.
StaticGraphic Announced(const Frame& header) {
    StaticGraphic graphic;
    graphic.bytesPerRow = header.at(4);
    graphic.rows = header.word(5);
    graphic.x = header.word(7);
    graphic.y = header.word(9);
    graphic.appearance = header.at(11);
    graphic.staticMode = header.at(12);
    graphic.bootFlag = header.at(14);
    graphic.displayTime = header.word(15);
    return graphic;
}

qsizetype DotBytes(const Frame& header) {
    const StaticGraphic graphic = Announced(header);
    return static_cast<qsizetype>(graphic.bytesPerRow) * graphic.rows;
}

// Only the plain picture download is answered: no static mode (12), no boot flag
// (14), no display time (15-16). Byte 13 is the queue count, which a picture
// download to a queue carries too.
bool AnswersWithCheck(const Frame& header) {
    for (qsizetype offset : {12, 14, 15, 16}) {
        if (header.at(offset) != 0) {
            return false;
        }
    }
    return true;
}

Outcome PictureHeader(VirtualDevice&, const Frame& frame) {
    const quint8 expected = XorOf(frame.bytes, 4, kCheckOffset);
    if (frame.at(kCheckOffset) != expected) {
        Outcome outcome =
            Outcome::ignore(QStringLiteral("header check %1 expected, got %2, dots not taken")
                                .arg(ByteName(expected), ByteName(frame.at(kCheckOffset))));
        outcome.delivery = kWrongHeaderCheck;
        return outcome;
    }
    const StaticGraphic graphic = Announced(frame);
    Outcome outcome = Outcome::accept(
        {}, QStringLiteral("picture header: %1 x %2 dots at %3,%4, %5 bytes of dots follow")
                .arg(graphic.columns())
                .arg(graphic.rows)
                .arg(graphic.x)
                .arg(graphic.y)
                .arg(DotBytes(frame) + 1));
    outcome.delivery = kAwaitingData;
    return outcome;
}

Outcome PictureDots(VirtualDevice& device, const Frame& header, const QList<QByteArray>&,
                    const QByteArray& block) {
    StaticGraphic graphic = Announced(header);
    graphic.dots = block.left(block.size() - 1);
    graphic.check = XorOf(graphic.dots, 0, graphic.dots.size());
    const auto sentCheck = static_cast<quint8>(block.back());
    // The device answers what it computed; the program compares it with its own check byte.
    const QByteArray reply =
        AnswersWithCheck(header) ? QByteArray(1, static_cast<char>(graphic.check)) : QByteArray();
    if (graphic.check != sentCheck) {
        Outcome outcome = Outcome::accept(
            reply, QStringLiteral("dots check %1 computed, %2 sent: picture dropped")
                       .arg(ByteName(graphic.check), ByteName(sentCheck)));
        outcome.delivery = kWrongDataCheck;
        return outcome;
    }
    DeviceState& state = device.state();
    // The static layer holds one thing: the picture takes the place of a static caption.
    state.shownGraphic = graphic;
    state.staticCaption.reset();
    if (graphic.survivesRestart()) {
        state.storedGraphic = graphic;
        state.storedStaticCaption.reset();
    }
    state.pictureDownloads += 1;
    return Outcome::accept(
        reply, QStringLiteral("picture %1 x %2 stored%3")
                   .arg(graphic.columns())
                   .arg(graphic.rows)
                   .arg(graphic.survivesRestart() ? QString()
                                                  : QStringLiteral(" until the next restart")));
}

}  // namespace

void AddPictureCommands(CommandTable& table) {
    table.add(QueuedTransfer(
        0x88, "picture download", kHeaderLength, kCountOffset,
        [](const Frame& header) { return DotBytes(header) + 1; }, PictureHeader, PictureDots));
}

}  // namespace zimu::sim
