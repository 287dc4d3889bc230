// The logo or QR picture 0x89 (a 22-byte header with its queue, then one raw block
// of dots with their check byte) and the static display parameters 0x8B, which
// move and restyle the picture or logo a device holds.
#include "sim/command_table.h"
#include "sim/logo_graphic.h"
#include "sim/virtual_device.h"

namespace zimu::sim {

namespace {

// The 22 fixed header bytes hold the queue count at 13 and the check at 21; the queued addresses
// follow after all 22.
constexpr qsizetype kLogoHeaderLength = 22;
constexpr qsizetype kLogoCountOffset = 13;
constexpr qsizetype kLogoCheckOffset = 21;

// 0x8B has 12 fixed bytes, and its count is the last of them, at 11.
constexpr qsizetype kParamsLength = 12;
constexpr qsizetype kParamsCountOffset = 11;

// Covers offsets from up to but not including to.
quint8 XorOf(const QByteArray& bytes, qsizetype from, qsizetype to) {
    quint8 value = 0;
    for (qsizetype i = from; i < to; ++i) {
        value ^= static_cast<quint8>(bytes.at(i));
    }
    return value;
}

// Offsets: bytes per row 4, rows 5-6, x 7-8, y 9-10, appearance 11, static mode 12, boot flag 14,
// display time 15-16, interval 17-18, show time 19-20. Both handlers call this, so the header is
// parsed again when the dots arrive rather than kept in between.
LogoGraphic AnnouncedLogo(const Frame& header) {
    LogoGraphic logo;
    StaticGraphic& picture = logo.picture;
    picture.bytesPerRow = header.at(4);
    picture.rows = header.word(5);
    picture.x = header.word(7);
    picture.y = header.word(9);
    picture.appearance = header.at(11);
    picture.staticMode = header.at(12);
    picture.bootFlag = header.at(14);
    picture.displayTime = header.word(15);
    logo.displayTime.seconds = picture.displayTime;
    logo.intervalSeconds = header.word(17);
    logo.showSeconds = header.word(19);
    return logo;
}

qsizetype LogoDotBytes(const Frame& header) {
    // Bytes per row times rows: 6 bytes per row and 48 rows give 288 dot bytes. The raw block is
    // one byte longer, for its check byte.
    return static_cast<qsizetype>(header.at(4)) * header.word(5);
}

Outcome LogoHeader(VirtualDevice&, const Frame& frame) {
    // The check covers offsets 4-20. A wrong header means its dots are not taken, and the delivery
    // query reports a wrong header check.
    const quint8 expected = XorOf(frame.bytes, 4, kLogoCheckOffset);
    if (frame.at(kLogoCheckOffset) != expected) {
        return WrongCheck(QStringLiteral("header (dots not taken):"), expected,
                          frame.at(kLogoCheckOffset), kWrongHeaderCheck);
    }
    const LogoGraphic logo = AnnouncedLogo(frame);
    Outcome outcome = Outcome::accept(
        {}, QStringLiteral("logo header: %1 x %2 dots at %3,%4, every %5 s for %6 s, "
                           "%7 bytes of dots follow")
                .arg(logo.picture.columns())
                .arg(logo.picture.rows)
                .arg(logo.picture.x)
                .arg(logo.picture.y)
                .arg(logo.intervalSeconds)
                .arg(logo.showSeconds)
                .arg(LogoDotBytes(frame) + 1));
    // An accepted header leaves the delivery status at awaiting data until the dots block arrives.
    outcome.delivery = kAwaitingData;
    return outcome;
}

Outcome LogoDots(VirtualDevice& device, const Frame& header, const QList<QByteArray>&,
                 const QByteArray& block) {
    LogoGraphic logo = AnnouncedLogo(header);
    // The block's last byte is the sent check and the rest are dots. The device's own XOR of those
    // dots is what gets kept.
    logo.picture.dots = block.left(block.size() - 1);
    logo.picture.check = XorOf(logo.picture.dots, 0, logo.picture.dots.size());
    const auto sentCheck = static_cast<quint8>(block.back());
    // On a mismatch the device state is left as it was, so any earlier logo stays.
    if (logo.picture.check != sentCheck) {
        return WrongCheck(QStringLiteral("dots (logo dropped):"), logo.picture.check, sentCheck,
                          kWrongDataCheck);
    }
    // Timing starts when the dots arrive, not when the header came.
    logo.startAt(device.clockMs());
    DeviceState& state = device.state();
    state.logo = logo;
    state.logoDownloads += 1;
    return Outcome::accept(
        {},
        QStringLiteral("logo %1 x %2 shown").arg(logo.picture.columns()).arg(logo.picture.rows));
}

// Static mode 0 (the QR/logo mode) moves the logo first; 1 and 2 (the static picture
// modes) the static picture first; either way what the device holds when the other is
// missing. The stored copy of the picture moves with it ("修改并保存").
Outcome DisplayParams(VirtualDevice& device, const Frame& frame) {
    const int x = frame.word(4);
    const int y = frame.word(6);
    const quint8 look = frame.at(8);
    const quint8 mode = frame.at(9);
    // x is at 4-5, y at 6-7, look at 8 and mode at 9. If byte 10 is not 01, the frame is ignored
    // and nothing moves.
    if (frame.at(10) != 1) {
        return Outcome::ignore(
            QStringLiteral("byte 10 is %1, 01 expected").arg(ByteName(frame.at(10))));
    }
    DeviceState& state = device.state();
    auto moveLogo = [&] {
        state.logo->picture.x = x;
        state.logo->picture.y = y;
        state.logo->picture.appearance = look;
        return Outcome::accept(
            {}, QStringLiteral("logo moved to %1,%2, look %3").arg(x).arg(y).arg(ByteName(look)));
    };
    auto movePicture = [&] {
        // Both the shown and the stored copy move, each only if present.
        for (std::optional<StaticGraphic>* graphic : {&state.shownGraphic, &state.storedGraphic}) {
            if (*graphic) {
                (*graphic)->x = x;
                (*graphic)->y = y;
                (*graphic)->appearance = look;
            }
        }
        return Outcome::accept({}, QStringLiteral("static picture moved to %1,%2, look %3")
                                       .arg(x)
                                       .arg(y)
                                       .arg(ByteName(look)));
    };
    // Trace: mode 0 with a logo moves the logo. Mode 1 with a picture moves the picture, and with
    // only a logo falls through to moving the logo. With neither, the frame is accepted and
    // nothing moves.
    const bool logoFirst = mode == 0;
    // moveLogo dereferences state.logo, so each call to it is guarded by a check that a logo
    // exists.
    if (logoFirst && state.logo) {
        return moveLogo();
    }
    if (state.shownGraphic) {
        return movePicture();
    }
    if (state.logo) {
        return moveLogo();
    }
    return Outcome::accept({}, QStringLiteral("no picture or logo shown: nothing to move"));
}

}  // namespace

void AddLogoCommands(CommandTable& table) {
    table.add(QueuedTransfer(
        0x89, "logo or QR picture", kLogoHeaderLength, kLogoCountOffset,
        [](const Frame& header) { return LogoDotBytes(header) + 1; }, LogoHeader, LogoDots));
    table.add(QueuedCommand(0x8B, "static display parameters", kParamsLength, kParamsCountOffset,
                            DisplayParams));
}

}  // namespace zimu::sim
