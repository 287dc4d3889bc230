// "图片下载" on a real pseudo-terminal: the bytes the device receives, the echo
// comparison, the restart in every case, and what stops the download before
// anything is sent.
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fake_machine.h"
#include "graphics/picture_download.h"
#include "line_marker.h"
#include "link/serial_link.h"
#include "link/serial_port.h"
#include "pty_pair.h"
#include "recording_operator.h"
#include "test_pictures.h"

namespace zimu {
namespace {

using test::FakeMachine;
using test::PtyPair;
using test::RecordingOperator;
using Kind = RecordingOperator::Shown::Kind;

// The four-byte frame the machine reads after the dots when the targets are a broadcast; the tests
// compare it with what arrived there.
const QByteArray kRestart = QByteArray::fromHex("5A5BFFE5");
// A one-byte answer the machine gives to that frame; cases that want the restart unanswered pass
// an empty array instead.
const QByteArray kAck = QByteArray::fromHex("88");

// Each test gets its own temporary folder, pty pair, recording operator and a link aimed at the
// pty's slave side; members are built in declaration order, so op_ and pty_ must stay above link_,
// which takes op_ and is pointed at pty_ in the body.
class PictureDownloadOnPty : public ::testing::Test {
  protected:
    PictureDownloadOnPty() : link_(MakePosixSerialPort(), op_) {
        link_.setDevicePath(pty_.slavePath());
        link_.setBaudRate(115200);
    }

    // Writes the picture into dir_ under a name made of its size, so two pictures of one size
    // share a file; an empty path comes back if the PNG cannot be saved.
    QString picture(int width, int height, const std::function<bool(int, int)>& isBlack) {
        return test::WriteTestPicture(dir_.path(),
                                      QStringLiteral("p%1x%2.png").arg(width).arg(height), width,
                                      height, isBlack);
    }
    // The panel's fields read as the window reads them before it starts a download.
    DownloadResult download(const QString& path, const TargetSet& targets = {},
                            const PicturePanel& panel = {}, const DownloadHooks& hooks = {}) {
        // Queued as the answer to the file choice the download asks for first.
        op_.files.push_back(path);
        const FieldsRead<PictureValues> read = ReadPictureFields(panel);
        EXPECT_TRUE(read.values) << "fields of the test panel";
        // If the fields do not read, the EXPECT above records the failure and the download still
        // runs with default values.
        return DownloadPicture(link_, op_, surface_, targets, read.values.value_or(PictureValues{}),
                               hooks);
    }
    // Nothing at all reached the device.
    void expectNothingSent() { EXPECT_EQ(test::BytesBeforeMarker(pty_).toHex(), QByteArray()); }

    QTemporaryDir dir_;
    PtyPair pty_;
    RecordingOperator op_;
    SerialLink link_;
    DrawingSurface surface_;
};

TEST_F(PictureDownloadOnPty, EchoedCheckByteIsSuccessAfterTheRestart) {
    const QString path = picture(100, 40, test::Checkerboard);
    FakeMachine machine(pty_, FakeMachine::xorOfDots, kAck);
    PicturePanel panel;
    panel.grayAdjustText = QString();  // counts as 0 and goes back into the field as "0"
    const DownloadResult result = download(path, {}, panel);

    // 100 x 40 is stretched to 112 columns: 14 bytes per row, 40 rows, at 1,470, black.
    EXPECT_EQ(machine.header().toHex().toUpper(), "5A5BFF880E0028000101D6010000000000F1");
    // 14 bytes by 40 rows of dots, plus the one check byte: 561.
    EXPECT_EQ(machine.dots().size(), 14 * 40 + 1);
    // The machine got exactly the dots with their check byte as the result holds them.
    EXPECT_EQ(machine.dots(), result.dots.withCheck());
    // The broadcast restart follows the dots even when the download succeeds.
    EXPECT_EQ(machine.next(), kRestart);

    EXPECT_EQ(result.status.outcome, Outcome::Done);
    EXPECT_EQ(result.status.message, QStringLiteral("下载成功！"));
    EXPECT_TRUE(result.sent);
    EXPECT_EQ(result.sizeLine, QStringLiteral("图片宽度：100  图片高度：40"));
    EXPECT_EQ(result.dots.columns, 112);
    EXPECT_EQ(result.dots.rows, 40);
    EXPECT_EQ(op_.messages(), QStringList{QStringLiteral("下载成功！")});
    // The busy notice is hidden last.
    EXPECT_EQ(op_.shown.back().kind, Kind::HideNotice);
    // The download closes the port when it ends.
    EXPECT_FALSE(link_.isOpen());
}

TEST_F(PictureDownloadOnPty, OnlyTheEchoedCheckByteIsSuccess) {
    struct Case {
        const char* name;
        bool whitePicture;  // all dots 0, so the check byte is 0
        FakeMachine::Echo echo;
        QByteArray restartAnswer;
        QStringList messages;
        Outcome outcome;
        // Lower bound of the elapsed time in milliseconds; the upper bound is 3000 ms more.
        int minMs;
    };
    // Flips bits of the right echo with 0x5A, so the byte sent back never equals the check byte.
    const auto wrongEcho = [](const QByteArray& header, const QByteArray& dots) {
        QByteArray echo = FakeMachine::xorOfDots(header, dots);
        echo[0] = static_cast<char>(echo.at(0) ^ 0x5A);
        return echo;
    };
    const Case cases[] = {
        // A device that says nothing is no success, although the reply buffer holds 0 then.
        {"silent, check byte 0",
         true,
         FakeMachine::silent,
         kAck,
         {QStringLiteral("下载出错，请重试或通信出错！")},
         Outcome::NoAnswer,
         2900},
        {"wrong echo",
         false,
         wrongEcho,
         kAck,
         {QStringLiteral("下载出错，请重试或通信出错！")},
         Outcome::WrongAnswer,
         0},
        {"echo 0 for check byte 0",
         true,
         FakeMachine::xorOfDots,
         kAck,
         {QStringLiteral("下载成功！")},
         Outcome::Done,
         0},
        // The restart goes out in every case and reports its own silence first.
        {"restart unanswered",
         false,
         FakeMachine::xorOfDots,
         QByteArray(),
         {QStringLiteral("通信错误！"), QStringLiteral("下载成功！")},
         Outcome::Done,
         900},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        op_.clear();
        const QString path =
            c.whitePicture ? picture(16, 2, test::AllWhite) : picture(100, 40, test::Checkerboard);
        QElapsedTimer timer;
        timer.start();
        // A fresh machine per case on the shared pty, set up before download() starts sending.
        FakeMachine machine(pty_, c.echo, c.restartAnswer);
        const DownloadResult result = download(path);
        const qint64 elapsed = timer.elapsed();

        if (c.whitePicture) {
            EXPECT_EQ(result.dots.check, 0);
        }
        EXPECT_EQ(machine.next(), kRestart);
        // The operator's messages in order: in the unanswered-restart case the restart's own error
        // comes before the success.
        EXPECT_EQ(op_.messages(), c.messages);
        EXPECT_EQ(result.status.message, c.messages.back());
        EXPECT_EQ(result.status.outcome, c.outcome);
        // The silent case must wait out at least 2900 ms and the unanswered restart at least 900
        // ms; each case must end within 3000 ms of its bound, so 2900 to 5900 ms for the silent
        // one.
        EXPECT_GE(elapsed, c.minMs);
        EXPECT_LT(elapsed, c.minMs + 3000);
    }
}

// Only the download's targets restart, so that the other devices on the line keep what
// they show: one address and a queue by 0x15 05 (no answer), a broadcast by FF E5.
TEST_F(PictureDownloadOnPty, RestartReachesTheDownloadsTargetsOnly) {
    TargetSet device7 = TargetSetFor(TargetChoice::OneAddress);
    device7.address = 7;
    TargetSet queue3And9 = TargetSetFor(TargetChoice::Queue);
    queue3And9.queue = QByteArray::fromHex("0309");
    struct Case {
        const char* name;
        TargetSet targets;
        QByteArray restart;
        QByteArray restartAnswer;
    };
    const Case cases[] = {
        {"broadcast", TargetSet{}, QByteArray::fromHex("5A5BFFE5"), kAck},
        {"device 7", device7, QByteArray::fromHex("5A5B07150500"), QByteArray()},
        {"queue 3, 9", queue3And9, QByteArray::fromHex("5A5BFF1505020309"), QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        op_.clear();
        // The machine reads exactly as many bytes as the expected restart frame: 4, 6 or 8.
        FakeMachine machine(pty_, FakeMachine::xorOfDots, c.restartAnswer,
                            static_cast<int>(c.restart.size()));
        const DownloadResult result = download(picture(100, 40, test::Checkerboard), c.targets);
        EXPECT_EQ(machine.next(), c.restart);
        EXPECT_EQ(result.status.outcome, Outcome::Done);
        EXPECT_EQ(op_.messages(), QStringList{QStringLiteral("下载成功！")});
        // No bytes reached the device after the restart frame.
        EXPECT_TRUE(test::BytesBeforeMarker(pty_).isEmpty()) << "nothing after the restart";
    }
}

// The devices of a broadcast or a queue echo together: their bytes follow each other.
// The result is what the check bytes say; acknowledgements of the broadcast restart
// that came together are answers, not a communication error.
TEST_F(PictureDownloadOnPty, EchoesOfSeveralDevicesAreTheResult) {
    TargetSet queue3And9 = TargetSetFor(TargetChoice::Queue);
    queue3And9.queue = QByteArray::fromHex("0309");
    // Two devices that both echo right: the right check byte twice in a row.
    const auto twoEchoes = [](const QByteArray& header, const QByteArray& dots) {
        return FakeMachine::xorOfDots(header, dots).repeated(2);
    };
    // The second device's byte differs from the right check byte in its lowest bit.
    const auto oneWrongOfTwo = [](const QByteArray& header, const QByteArray& dots) {
        const QByteArray echo = FakeMachine::xorOfDots(header, dots);
        return echo + QByteArray(1, static_cast<char>(echo.at(0) ^ 0x01));
    };
    struct Case {
        const char* name;
        TargetSet targets;
        FakeMachine::Echo echo;
        int restartLength;
        QByteArray restartAnswer;
        QStringList messages;
        Outcome outcome;
    };
    const Case cases[] = {
        {"broadcast, two echoes, three acknowledgements",
         TargetSet{},
         twoEchoes,
         4,
         QByteArray::fromHex("888888"),
         {QStringLiteral("下载成功！")},
         Outcome::Done},
        {"broadcast, two echoes, acknowledgements garbled together",
         TargetSet{},
         twoEchoes,
         4,
         QByteArray::fromHex("8A08"),
         {QStringLiteral("下载成功！")},
         Outcome::Done},
        {"queue, both echo",
         queue3And9,
         twoEchoes,
         8,
         QByteArray(),
         {QStringLiteral("下载成功！")},
         Outcome::Done},
        {"queue, one echo wrong",
         queue3And9,
         oneWrongOfTwo,
         8,
         QByteArray(),
         {QStringLiteral("下载出错，请重试或通信出错！")},
         Outcome::WrongAnswer},
        // A single byte that is no acknowledgement still is the restart's own error.
        {"broadcast, restart answered wrongly",
         TargetSet{},
         twoEchoes,
         4,
         QByteArray::fromHex("55"),
         {QStringLiteral("通信错误！"), QStringLiteral("下载成功！")},
         Outcome::Done},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        op_.clear();
        // restartLength is 4 for the broadcast restart and 8 for the restart of queue 3 and 9, the
        // frame lengths of the test above.
        FakeMachine machine(pty_, c.echo, c.restartAnswer, c.restartLength);
        const DownloadResult result = download(picture(100, 40, test::Checkerboard), c.targets);
        // Waits for the machine's script to end before the messages are compared.
        machine.finish();
        EXPECT_EQ(op_.messages(), c.messages);
        EXPECT_EQ(result.status.outcome, c.outcome);
        EXPECT_EQ(result.status.message, c.messages.back());
    }
}

TEST_F(PictureDownloadOnPty, QueueOf3And9IsCarriedInTheHeader) {
    TargetSet targets = TargetSetFor(TargetChoice::Queue);
    targets.queue = QByteArray::fromHex("0309");
    FakeMachine machine(pty_, FakeMachine::xorOfDots, kAck);
    const DownloadResult result = download(picture(100, 40, test::Checkerboard), targets);

    // Byte 2 FF, byte 13 the count 02, the check covers bytes 4 to 16, then 03 09.
    EXPECT_EQ(machine.header().toHex().toUpper(), "5A5BFF880E0028000101D6010002000000F30309");
    // 18 header bytes plus the two queue bytes 03 09.
    EXPECT_EQ(machine.header().size(), 20);
    EXPECT_EQ(result.status.outcome, Outcome::Done);
}

TEST_F(PictureDownloadOnPty, OneAddressAndPlacementGoIntoTheHeader) {
    TargetSet targets = TargetSetFor(TargetChoice::OneAddress);
    targets.address = 7;
    PicturePanel panel;
    panel.horizontalOffsetText = QStringLiteral("860");
    panel.verticalPositionText = QStringLiteral("620");
    panel.colourIndex = 0;
    FakeMachine machine(pty_, FakeMachine::xorOfDots, kAck);
    // 860 is 0x035C and 620 is 0x026C, the words at bytes 7 and 9 of the header.
    download(picture(100, 40, test::Checkerboard), targets, panel);
    // 0E 0028 035C 026C 00: check 0E^28^03^5C^02^6C = 17.
    EXPECT_EQ(machine.header().toHex().toUpper(), "5A5B07880E0028035C026C00000000000017");
}

TEST_F(PictureDownloadOnPty, CancelledFileChoiceDoesNothing) {
    op_.files.push_back(std::nullopt);
    // Calls DownloadPicture directly, so the only queued file answer is the cancelled one.
    const DownloadResult result = DownloadPicture(link_, op_, surface_, {}, {});
    EXPECT_EQ(result.status.outcome, Outcome::Cancelled);
    // Only the file choice was shown: no busy notice and no message after a cancel.
    ASSERT_EQ(op_.shown.size(), 1u);
    EXPECT_EQ(op_.shown[0].kind, Kind::FileChoice);
    EXPECT_TRUE(result.sizeLine.isEmpty());
    expectNothingSent();
}

TEST_F(PictureDownloadOnPty, PictureBeyondTheLimitsShowsItsSizeAndSendsNothing) {
    struct Case {
        int width;
        int height;
        const char16_t* sizeLine;
        const char16_t* message;
    };
    const Case cases[] = {
        {865, 10, u"图片宽度：865  图片高度：10", u"图片的宽度不能大于864像素"},
        {864, 546, u"图片宽度：864  图片高度：546",
         u"这张图片太大了，图片的最大像素不能大于470880像素"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        op_.clear();
        PicturePanel panel;
        // The second case is refused on its pixel count: 864 x 546 = 471744, above 470880 = 864 x
        // 545; the height limit field is set to 550, above both heights.
        panel.heightLimitText = QStringLiteral("550");
        // How many entries the operator had shown when the size line hook ran; 1 means it came
        // right after the first entry.
        std::size_t sizeLineShownAt = 0;
        DownloadHooks hooks;
        hooks.showSizeLine = [&](const QString& line) {
            EXPECT_EQ(line, QString::fromUtf16(c.sizeLine));
            sizeLineShownAt = op_.shown.size();
        };
        const DownloadResult result =
            download(picture(c.width, c.height, test::Checkerboard), {}, panel, hooks);

        EXPECT_EQ(result.status.outcome, Outcome::Refused);
        EXPECT_EQ(result.sizeLine, QString::fromUtf16(c.sizeLine));
        // The size line, then the busy notice, hidden again before the plain box.
        EXPECT_EQ(sizeLineShownAt, 1u);
        // Four entries: the first one, the busy notice, its hiding, and the plain message with no
        // title or icon.
        ASSERT_EQ(op_.shown.size(), 4u);
        EXPECT_EQ(op_.shown[1].kind, Kind::BusyNotice);
        EXPECT_EQ(op_.shown[2].kind, Kind::HideNotice);
        EXPECT_EQ(op_.shown[3].kind, Kind::Message);
        EXPECT_EQ(op_.shown[3].text, QString::fromUtf16(c.message));
        EXPECT_EQ(op_.shown[3].title, QString());
        EXPECT_EQ(op_.shown[3].icon, Operator::Icon::None);
    }
    // Checked once after both cases: neither sent a byte.
    expectNothingSent();
}

TEST_F(PictureDownloadOnPty, UnreadableFileIsRefusedWithoutASizeLine) {
    const QString path = dir_.path() + QStringLiteral("/empty.png");
    // The temporary QFile creates a zero-byte file and closes it at the end of the statement.
    QFile(path).open(QIODevice::WriteOnly);
    const DownloadResult result = download(path);
    EXPECT_EQ(result.status.outcome, Outcome::Refused);
    EXPECT_TRUE(result.sizeLine.isEmpty());
    EXPECT_EQ(op_.messages(), QStringList{QStringLiteral("图片文件无法读取！")});
    expectNothingSent();
}

TEST_F(PictureDownloadOnPty, EmptyQueueIsRefusedWithItsMessage) {
    // A queue target whose queue was never filled in.
    const DownloadResult result =
        download(picture(100, 40, test::Checkerboard), TargetSetFor(TargetChoice::Queue));
    EXPECT_EQ(result.status.outcome, Outcome::Refused);
    ASSERT_FALSE(op_.shown.empty());
    const auto& box = op_.shown.back();
    EXPECT_EQ(
        box.text,
        QStringLiteral("你选择了“按地址队列”发送方式，但尚未编辑设备地址，或没有选择对象地址！"));
    EXPECT_EQ(box.title, QString());
    EXPECT_EQ(box.icon, Operator::Icon::Error);
    // The busy notice does not cover the box.
    EXPECT_EQ(op_.shown[op_.shown.size() - 2].kind, Kind::HideNotice);
    EXPECT_FALSE(link_.isOpen());
    expectNothingSent();
}

TEST_F(PictureDownloadOnPty, PortThatDoesNotOpenSendsNothing) {
    // A path in the temporary folder that does not exist, so opening the port fails.
    link_.setDevicePath(dir_.path() + QStringLiteral("/no-such-port"));
    const DownloadResult result = download(picture(100, 40, test::Checkerboard));
    EXPECT_EQ(result.status.outcome, Outcome::PortFailed);
    EXPECT_EQ(result.status.linkError, SerialError::NoSuchPort);
    EXPECT_FALSE(result.sent);
    // Neither outcome message of a sent download appears.
    EXPECT_FALSE(op_.messages().contains(QStringLiteral("下载成功！")));
    EXPECT_FALSE(op_.messages().contains(QStringLiteral("下载出错，请重试或通信出错！")));
    EXPECT_EQ(op_.shown.back().kind, Kind::HideNotice);
    expectNothingSent();
}

}  // namespace
}  // namespace zimu
