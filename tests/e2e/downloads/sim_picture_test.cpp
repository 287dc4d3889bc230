// zimu-sim's side of the picture download, with literal frames: both check
// bytes, who gets an echo, the delivery status, and dots that stop arriving.
#include <gtest/gtest.h>

#include "link/serial_link.h"
#include "link/serial_port.h"
#include "recording_operator.h"
#include "sim_pictures.h"
#include "sim_process.h"

namespace zimu {
namespace {

using test::RecordingOperator;
using test::SimProcess;

// 16 x 2 dots (2 bytes per row, 2 rows) at 1,470 in black; check 02^02^01^01^D6^01 = D7.
const char* const kHeader = "5A5BFF88020002000101D6010000000000D7";
const char* const kDots = "F00FAA5500";  // XOR of F0 0F AA 55 = 00

class SimPictureDownload : public ::testing::Test {
  protected:
    SimPictureDownload() : link_(MakePosixSerialPort(), op_) {}

    // Writes the bytes and waits up to 300 ms for one answer byte ("Err" when none).
    QString send(const SimProcess& sim, const QByteArray& bytes, int timeoutMs = 300) {
        link_.setDevicePath(sim.devicePath());
        EXPECT_EQ(link_.OpenPort(), SerialError::None);
        link_.SendBytes(bytes);
        const std::optional<QByteArray> reply = link_.WaitReply(1, timeoutMs);
        link_.ClosePort();
        return reply ? QString::fromLatin1(reply->toHex().toUpper()) : QStringLiteral("Err");
    }
    QString deliveryOf(const SimProcess& sim) { return send(sim, QByteArray::fromHex("5A5B00D2")); }

    RecordingOperator op_;
    SerialLink link_;
};

TEST_F(SimPictureDownload, ChecksEchoAndDeliveryStatus) {
    struct Case {
        const char* name;
        const char* header;
        const char* dots;
        const char* echo;      // "Err": no answer
        const char* delivery;  // the delivery query afterwards
        bool kept;
        int staticMode;
    };
    const Case cases[] = {
        {"whole and correct", kHeader, kDots, "00", "00", true, 0},
        {"wrong header check", "5A5BFF88020002000101D6010000000000D8", kDots, "Err", "02", false,
         0},
        // The device answers what it computed; the program sees it differs from its own.
        {"wrong dots check", kHeader, "F00FAA5501", "00", "03", false, 0},
        {"other dots", kHeader, "FF0F0000F0", "F0", "00", true, 0},
        // A queue (count 1, device 0) is still the picture download, and answered.
        {"queued", "5A5BFF88020002000101D6010001000000D600", kDots, "00", "00", true, 0},
        // Bytes 12 to 16 not all 0 (the character download): no echo.
        {"temporary static", "5A5BFF88020002000101D6010100000000D6", kDots, "Err", "00", true, 1},
        {"boot static", "5A5BFF88020002000101D6010200010000D4", kDots, "Err", "00", true, 2},
        {"display time", "5A5BFF88020002000101D601000000012CFA", kDots, "Err", "00", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimProcess sim;
        ASSERT_TRUE(sim.started());
        EXPECT_EQ(send(sim, QByteArray::fromHex(c.header) + QByteArray::fromHex(c.dots)),
                  QString::fromLatin1(c.echo));
        EXPECT_EQ(deliveryOf(sim), QString::fromLatin1(c.delivery));
        const QJsonObject device = test::SimDevice(sim, 0);
        EXPECT_EQ(!test::ShownPng(device).isEmpty(), c.kept);
        if (c.kept) {
            const QJsonObject graphic = test::ShownGraphic(device);
            EXPECT_EQ(graphic.value(QStringLiteral("columns")).toInt(), 16);
            EXPECT_EQ(graphic.value(QStringLiteral("rows")).toInt(), 2);
            EXPECT_EQ(graphic.value(QStringLiteral("static_mode")).toInt(), c.staticMode);
            DotMatrix dots;
            dots.columns = 16;
            dots.rows = 2;
            dots.data = QByteArray::fromHex(c.dots).left(4);
            EXPECT_EQ(test::DotsDiffering(test::ShownPng(device), dots), 0);
        }
        // The frame after the dots is read as a frame: the dots were taken whole.
        EXPECT_TRUE(test::SimLog(sim, QStringLiteral("junk")).isEmpty());
    }
}

TEST_F(SimPictureDownload, DotsThatStopArrivingLeaveThePreviousPicture) {
    SimProcess sim({QStringLiteral("--frame-timeout"), QStringLiteral("200")});
    ASSERT_TRUE(sim.started());
    ASSERT_EQ(send(sim, QByteArray::fromHex(kHeader) + QByteArray::fromHex(kDots)), "00");
    const QString png = test::ShownPng(test::SimDevice(sim, 0));
    ASSERT_FALSE(png.isEmpty());

    // A new picture whose dots stop after two of five bytes.
    EXPECT_EQ(send(sim, QByteArray::fromHex(kHeader) + QByteArray::fromHex("0F0F"), 500), "Err");
    EXPECT_EQ(deliveryOf(sim), QStringLiteral("01"));
    const QJsonObject device = test::SimDevice(sim, 0);
    EXPECT_EQ(test::ShownPng(device), png);
    EXPECT_EQ(test::ShownGraphic(device).value(QStringLiteral("check")).toString(),
              QStringLiteral("00"));
    EXPECT_EQ(device.value(QStringLiteral("picture_downloads")).toInt(), 1);
    EXPECT_EQ(test::SimLog(sim, QStringLiteral("incomplete"), 0x88).size(), 1);
}

}  // namespace
}  // namespace zimu
