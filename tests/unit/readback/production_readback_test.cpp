// "读出生产图形" on a pseudo-terminal, the test playing the device: answers that
// carry more bytes than they announce, or announce none, write no pictures.
#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "link/serial_link.h"
#include "link/serial_port.h"
#include "pty_pair.h"
#include "readback/production_graphic.h"
#include "recording_operator.h"
#include "scripted_pty_device.h"
#include "settings/program_folder.h"

namespace zimu {
namespace {

using test::RecordingOperator;

// Style 0, box 200 x 120 at (10, 20), white, no data overlay.
const QByteArray kParams = QByteArray::fromHex("00000A001400C80078000000");

// Writes the length high byte first, as the device announces it: 32010 becomes 7D 0A.
QByteArray LengthBytes(int w) {
    QByteArray bytes;
    bytes.append(static_cast<char>(w >> 8));
    bytes.append(static_cast<char>(w & 0xFF));
    return bytes;
}

// In every case the device answers a four-byte request with kParams, then a second four-byte
// request with the length and the fill bytes. In the 32010 case the device also waits for one
// continue byte. That case ends as NoAnswer rather than WrongAnswer, yet it shows the same
// message.
TEST(ProductionReadOnPty, AnswersBeyondOrWithoutTheirLengthWriteNothing) {
    const struct {
        const char* name;
        int announced;
        int sent;        // bitmap bytes that follow the length at once
        bool continues;  // the device waits for 77 after the first 32000
        Outcome outcome;
        const char* message;
    } cases[] = {
        {"five bytes beyond 100", 100, 105, false, Outcome::WrongAnswer, "通信错误8"},
        {"one byte beyond 32000", 32000, 32001, false, Outcome::WrongAnswer, "通信错误8"},
        {"five bytes beyond 32010", 32010, 32015, true, Outcome::NoAnswer, "通信错误8"},
        {"length 0", 0, 0, false, Outcome::WrongAnswer, "设备回复的生产图形长度为0，没有读出图形"},
        {"length 0 and bytes", 0, 40, false, Outcome::WrongAnswer,
         "设备回复的生产图形长度为0，没有读出图形"},
    };
    // A fresh folder, pty and link for each case keep bytes and folders from one case out of the
    // next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const ProgramFolder folder(dir.path());
        test::PtyPair pty;
        RecordingOperator op;
        SerialLink link(MakePosixSerialPort(), op);
        link.setDevicePath(pty.slavePath());
        test::PtyScript script;
        script.expect(4).answer(kParams).expect(4).answer(LengthBytes(c.announced) +
                                                          QByteArray(c.sent, '\x55'));
        // The continue byte is expected only when more than 32000 bytes are announced, so the
        // first part has been read in full.
        if (c.continues) {
            script.expect(1);
        }
        test::ScriptedPtyDevice device(pty, script);
        const ProductionGraphicRead read = ReadProductionGraphic(link, op, folder);
        device.finish();
        // received() shows 77 was sent only in the case whose announced length passes 32000.
        EXPECT_EQ(device.received().toHex().toUpper(),
                  QByteArray(c.continues ? "5A5BFFE05A5BFFE977" : "5A5BFFE05A5BFFE9"));
        EXPECT_EQ(read.status.outcome, c.outcome);
        EXPECT_EQ(op.messages(), QStringList{QString::fromUtf8(c.message)});
        // Neither output folder is made on any of these failures, so a failed read leaves the
        // program folder untouched.
        EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("Mypic"))).exists());
        EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("MypicX"))).exists());
    }
}

// Exactly 100 announced and 100 sent: the read finishes, the operator sees "ok", and one picture
// is written into each of the two folders.
TEST(ProductionReadOnPty, ExactlyTheAnnouncedBytesWriteBothPictures) {
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    test::PtyPair pty;
    RecordingOperator op;
    SerialLink link(MakePosixSerialPort(), op);
    link.setDevicePath(pty.slavePath());
    test::ScriptedPtyDevice device(
        pty, test::PtyScript().expect(4).answer(kParams).expect(4).answer(LengthBytes(100) +
                                                                          QByteArray(100, '\x55')));
    // finish() runs after the read has returned, so received() then holds everything the link
    // wrote.
    const ProductionGraphicRead read = ReadProductionGraphic(link, op, folder);
    device.finish();
    EXPECT_TRUE(read.status.done());
    EXPECT_EQ(op.messages(), QStringList{QStringLiteral("ok")});
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("Mypic/S0.jpg"))));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("MypicX/xS0.jpg"))));
}

}  // namespace
}  // namespace zimu
