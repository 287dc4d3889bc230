// zimu-sim's 0x89 and 0x8B from raw bytes: every check byte verified, the logo's
// rhythm on the simulator's clock, and 0x8B moving the picture it holds.
#include <QJsonArray>
#include <QJsonObject>
#include <QThread>

#include <gtest/gtest.h>

#include "sim_files.h"
#include "sim_line.h"
#include "sim_pictures.h"
#include "sim_process.h"

namespace zimu {
namespace {

using test::SimProcess;

// A 16 x 2 logo: the header with the given rhythm and its check, then the dots.
QByteArray LogoHeader(int every, int show, bool rightCheck = true) {
    // The base header holds address FF, code 89, width byte 02 (16 columns), rows 0002, x 000A, y
    // 0014, look 87 and five zero bytes. every and show follow it, big-endian.
    QByteArray header = QByteArray::fromHex("5A5BFF89020002000A0014870000000000");
    header.append(char(every >> 8)).append(char(every & 0xFF));
    header.append(char(show >> 8)).append(char(show & 0xFF));
    // The check is the XOR of every byte from index 4 on, the same span the CLI's headers use.
    // Flipping its lowest bit gives a wrong check that differs by one bit only.
    char check = 0;
    for (qsizetype i = 4; i < header.size(); ++i) {
        check ^= header.at(i);
    }
    header.append(rightCheck ? check : char(check ^ 0x01));
    return header;
}
const QByteArray kDots = QByteArray::fromHex("F00F0FF0");
// Two rows of two bytes. Their XOR cancels to 0x00, which is the check the simulator reports
// expecting in the second case below.
const QByteArray kDotsWithCheck = kDots + QByteArray(1, char(0xF0 ^ 0x0F ^ 0x0F ^ 0xF0));

QJsonObject LogoOf(const QJsonObject& device) {
    return device.value(QStringLiteral("shows"))
        .toObject()
        .value(QStringLiteral("logo"))
        .toObject();
}

QString ReasonOf(const QJsonObject& entry) {
    return entry.value(QStringLiteral("devices"))
        .toArray()
        .at(0)
        .toObject()
        .value(QStringLiteral("reason"))
        .toString();
}

TEST(SimLogo, WrongCheckBytesAreIgnoredWithTheirReason) {
    SimProcess sim;
    ASSERT_TRUE(sim.started());
    {
        // Each write gets its own line, closed at the end of the block after readUntilQuiet has
        // let the simulator finish, and only then is the log read.
        test::SimLine line(sim.devicePath(), 115200);
        line.write(LogoHeader(0, 0, false) + kDotsWithCheck);
        line.readUntilQuiet(300);
    }
    const QList<QJsonObject> headers = test::SimLog(sim, QStringLiteral("frame"), 0x89);
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers[0].value(QStringLiteral("result")).toString(), QStringLiteral("ignored"));
    EXPECT_TRUE(ReasonOf(headers[0]).startsWith(QStringLiteral("header (dots not taken): check")))
        << ReasonOf(headers[0]).toStdString();
    {
        test::SimLine line(sim.devicePath(), 115200);
        // The header is right, but 0x55 stands where the dots' check 0x00 belongs, so the header
        // is taken and the logo dropped.
        line.write(LogoHeader(0, 0) + kDots + QByteArray(1, char(0x55)));
        line.readUntilQuiet(300);
    }
    const QList<QJsonObject> data = test::SimLog(sim, QStringLiteral("data"), 0x89);
    ASSERT_FALSE(data.isEmpty());
    EXPECT_TRUE(ReasonOf(data.last())
                    .contains(QStringLiteral("dots (logo dropped): check 0x00 expected, got 0x55")))
        << ReasonOf(data.last()).toStdString();
    // Neither attempt left a logo on the device.
    EXPECT_TRUE(LogoOf(test::SimDevice(sim, 0)).isEmpty());
    // The delivery query reports the wrong dots.
    EXPECT_EQ(test::Transact(sim.devicePath(), 115200, QByteArray::fromHex("5A5B00D2"), 1),
              QByteArray::fromHex("03"));
}

TEST(SimLogo, RhythmShowsAndHidesOnTheClockAnd8BMovesIt) {
    SimProcess sim;
    ASSERT_TRUE(sim.started());
    {
        test::SimLine line(sim.devicePath(), 115200);
        // every 1 and show 1 mean one second shown, then one second hidden.
        line.write(LogoHeader(1, 1) + kDotsWithCheck);
        line.readUntilQuiet(200);
    }
    QJsonObject device = test::WaitForSimDevice(sim, 0, [](const QJsonObject& d) {
        return d.value(QStringLiteral("logo_downloads")).toInt() == 1;
    });
    const QJsonObject logo = LogoOf(device);
    EXPECT_EQ(logo.value(QStringLiteral("columns")).toInt(), 16);
    EXPECT_EQ(logo.value(QStringLiteral("every_s")).toInt(), 1);
    EXPECT_EQ(logo.value(QStringLiteral("show_s")).toInt(), 1);
    // Shown for a second, hidden for a second, shown again: the state follows the clock.
    device = test::WaitForSimDevice(
        sim, 0,
        [](const QJsonObject& d) { return !LogoOf(d).value(QStringLiteral("visible")).toBool(); },
        3000);
    // Each wait allows 3000 ms, longer than one second-long half of the rhythm.
    EXPECT_FALSE(LogoOf(device).value(QStringLiteral("visible")).toBool());
    device = test::WaitForSimDevice(
        sim, 0,
        [](const QJsonObject& d) { return LogoOf(d).value(QStringLiteral("visible")).toBool(); },
        3000);
    EXPECT_TRUE(LogoOf(device).value(QStringLiteral("visible")).toBool());
    EXPECT_FALSE(test::SimLog(sim, QStringLiteral("logo rhythm")).isEmpty());

    // 0x8B in the QR/logo mode (static mode 0) moves the logo and sets its look.
    {
        test::SimLine line(sim.devicePath(), 115200);
        // Address FF, code 8B, x 0064 = 100, y 0032 = 50 and look 26; what moves is the 16 x 2
        // logo from above.
        line.write(QByteArray::fromHex("5A5BFF8B0064003226000100"));
        line.readUntilQuiet(200);
    }
    device = test::WaitForSimDevice(sim, 0, [](const QJsonObject& d) {
        return LogoOf(d).value(QStringLiteral("x")).toInt() == 100;
    });
    EXPECT_EQ(LogoOf(device).value(QStringLiteral("y")).toInt(), 50);
    EXPECT_EQ(LogoOf(device).value(QStringLiteral("look")).toInt(), 0x26);
}

}  // namespace
}  // namespace zimu
