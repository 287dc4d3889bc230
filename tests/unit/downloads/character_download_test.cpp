// "<< 字符下载" on a real pseudo-terminal: the header of each send mode, no answer
// awaited, the countdown and "操作完成", the delivery check, and what stops it.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fake_machine.h"
#include "fields/download_fields.h"
#include "graphics/character_download.h"
#include "line_marker.h"
#include "link/serial_link.h"
#include "link/serial_port.h"
#include "pty_pair.h"
#include "recording_operator.h"

namespace zimu {
namespace {

using test::FakeMachine;
using test::PtyPair;
using test::RecordingOperator;
using Kind = RecordingOperator::Shown::Kind;

// Two ideographs at 32 dots in bold WenQuanYi Zen Hei: 72 x 32 dots.
CharacterDownload TwoCharacters() {
    CharacterDownload panel;
    panel.captionText = QStringLiteral("中中");
    panel.glyphs.fontFamily = QStringLiteral("WenQuanYi Zen Hei");
    panel.glyphs.dotSize = 32;
    return panel;
}

// A target set for a single address; the tests use 7.
TargetSet Device(std::uint8_t address) {
    TargetSet targets = TargetSetFor(TargetChoice::OneAddress);
    targets.address = address;
    return targets;
}

// Each test opens the SerialLink on the slave side of a fresh pseudo-terminal pair at 115200 baud,
// while a FakeMachine on pty_ plays the device; dir_ supplies a path for a port that does not
// exist.
class CharacterDownloadOnPty : public ::testing::Test {
  protected:
    CharacterDownloadOnPty() : link_(MakePosixSerialPort(), op_) {
        link_.setDevicePath(pty_.slavePath());
        link_.setBaudRate(115200);
    }
    // Expects that the link wrote no bytes to the pty before the marker.
    void expectNothingSent() { EXPECT_EQ(test::BytesBeforeMarker(pty_).toHex(), QByteArray()); }

    QTemporaryDir dir_;
    PtyPair pty_;
    RecordingOperator op_;
    SerialLink link_;
    DrawingSurface surface_;
};

TEST_F(CharacterDownloadOnPty, BootModeWithDisplayTime300ToDevice7) {
    CharacterDownload panel = TwoCharacters();
    panel.sendMode = 5;  // "静止开机图文"
    panel.displayTime = 300;
    panel.backgroundIndex = 6;
    panel.colourIndex = 1;
    // No answer to the download; the delivery query that follows gets 00.
    FakeMachine machine(pty_, FakeMachine::silent, QByteArray::fromHex("00"));
    int countdown = 0;
    std::size_t countdownAt = 0;
    DownloadHooks hooks;
    // The hook records the seconds and how many items had been shown at that moment, so the checks
    // below can find what was shown right after the countdown began.
    hooks.startCountdown = [&](int seconds) {
        countdown = seconds;
        countdownAt = op_.shown.size();
    };
    const DownloadResult result = DownloadCharacters(link_, op_, surface_, Device(7), panel, hooks);

    ASSERT_EQ(result.dots.columns, 72);
    ASSERT_EQ(result.dots.rows, 32);
    // 2 = 07, 4 = 72/8, 5-6 = 32 rows, 11 = 6 + 32 x 1, 12 = 02, 13 = 00, 14 = 01,
    // 15-16 = 300; check 09^20^01^01^D6^26^02^01^01^2C = F7.
    EXPECT_EQ(machine.header().toHex().toUpper(), "5A5B0788090020000101D626020001012CF7");
    // The dot data after the header must equal the rendered dots plus their check.
    EXPECT_EQ(machine.dots(), result.dots.withCheck());
    // After the download the link sends the four-byte delivery query for device 7, which the
    // machine answers with 00.
    EXPECT_EQ(machine.next(), QByteArray::fromHex("5A5B07D2"));

    EXPECT_EQ(result.status.outcome, Outcome::Done);
    EXPECT_EQ(result.failedAddresses, QString());
    EXPECT_EQ(result.countdownSeconds, 300);
    EXPECT_EQ(result.status.message, QStringLiteral("操作完成"));
    // The countdown uses the display time, both in the result and through the hook.
    EXPECT_EQ(countdown, 300);
    EXPECT_TRUE(op_.messages().isEmpty());
    // The countdown starts before the 2-second "操作完成".
    ASSERT_LT(countdownAt, op_.shown.size());
    EXPECT_EQ(op_.shown[countdownAt].kind, Kind::Notice);
    EXPECT_EQ(op_.shown[countdownAt].text, QStringLiteral("操作完成"));
    EXPECT_EQ(op_.shown[countdownAt].pauseMs, 2000);
    // The port is closed once the download and its check are over.
    EXPECT_FALSE(link_.isOpen());
}

TEST_F(CharacterDownloadOnPty, ModeColourAndBackgroundInTheHeader) {
    struct Case {
        int sendMode;
        int colour;
        int background;
        int time;
        const char* bytes11To16;
    };
    // Byte 11 goes from 26 to 27 when the background goes from 6 to 7 with colour 1, and is 00
    // with colour 0 and background 0; the last two bytes hold the time, 60000 as EA60.
    const Case cases[] = {
        {5, 1, 6, 0, "260200010000"},
        {4, 1, 6, 0, "260100000000"},  // "静止临时图文": temporary, no boot flag
        {4, 0, 0, 1, "000100000001"},
        {5, 1, 7, 60000, "27020001EA60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes11To16);
        // op_ is shared by all cases, so it is cleared each time.
        op_.clear();
        CharacterDownload panel = TwoCharacters();
        panel.sendMode = c.sendMode;
        panel.colourIndex = c.colour;
        panel.backgroundIndex = c.background;
        panel.displayTime = c.time;
        // Broadcast: nothing is asked afterwards.
        FakeMachine machine(pty_, FakeMachine::silent, {}, 0);
        const DownloadResult result = DownloadCharacters(link_, op_, surface_, {}, panel);
        EXPECT_EQ(machine.header().mid(11, 6).toHex().toUpper(), c.bytes11To16);
        // Byte 13 stays 00 for a broadcast; the queue download below carries 02 there.
        EXPECT_EQ(machine.header().at(13), 0);
        EXPECT_EQ(test::BytesBeforeMarker(pty_).toHex(), QByteArray());
        EXPECT_EQ(result.status.outcome, Outcome::Done);
        EXPECT_EQ(result.countdownSeconds, c.time);
    }
}

TEST_F(CharacterDownloadOnPty, SilentDeviceIsListedByTheDeliveryCheck) {
    // The machine answers neither the download nor the delivery query.
    FakeMachine machine(pty_, FakeMachine::silent, {});
    const DownloadResult result =
        DownloadCharacters(link_, op_, surface_, Device(7), TwoCharacters());
    EXPECT_EQ(machine.next(), QByteArray::fromHex("5A5B07D2"));
    EXPECT_EQ(result.failedAddresses, QStringLiteral("7, "));
    EXPECT_EQ(result.status.outcome, Outcome::NoAnswer);
    // The outcome is NoAnswer and the device is listed, yet sent is true because the download
    // itself went out.
    EXPECT_TRUE(result.sent);
    ASSERT_FALSE(op_.shown.empty());
    // The failed list is the last item shown, under its own title.
    EXPECT_EQ(op_.shown.back().text, QStringLiteral("7, "));
    EXPECT_EQ(op_.shown.back().title, QStringLiteral("以下为没有发送成功的设备地址码"));
}

TEST_F(CharacterDownloadOnPty, QueueOf3And9IsCarriedAndAsked) {
    TargetSet targets = TargetSetFor(TargetChoice::Queue);
    targets.queue = QByteArray::fromHex("0309");
    // Device 3 is asked first and answers; device 9 is not played and stays silent.
    FakeMachine machine(pty_, FakeMachine::silent, QByteArray::fromHex("00"));
    const DownloadResult result =
        DownloadCharacters(link_, op_, surface_, targets, TwoCharacters());
    // A queue download uses FF as the header address, puts 02 in byte 13 and carries the queue
    // bytes from byte 18.
    EXPECT_EQ(machine.header().left(4).toHex().toUpper(), "5A5BFF88");
    EXPECT_EQ(machine.header().mid(13, 1).toHex(), "02");
    EXPECT_EQ(machine.header().mid(18).toHex(), "0309");
    EXPECT_EQ(machine.next(), QByteArray::fromHex("5A5B03D2"));
    // Device 3 answered its query, so only the silent device 9 is listed.
    EXPECT_EQ(result.failedAddresses, QStringLiteral("9, "));
}

// An empty caption would send a blank boot picture to every target.
TEST_F(CharacterDownloadOnPty, EmptyCaptionIsRefusedBeforeThePortIsTouched) {
    // A port that does not exist: if the caption were checked after opening, a port message would
    // be shown as well.
    link_.setDevicePath(dir_.path() + QStringLiteral("/no-such-port"));
    // Empty text, a space, an ideographic space and a line break each count as no caption.
    for (const char16_t* caption : {u"", u" ", u"\u3000", u"\r\n"}) {
        op_.clear();
        CharacterDownload panel = TwoCharacters();
        panel.captionText = QString::fromUtf16(caption);
        const DownloadResult result = DownloadCharacters(link_, op_, surface_, Device(7), panel);
        EXPECT_EQ(result.status.outcome, Outcome::Refused);
        EXPECT_FALSE(result.sent);
        ASSERT_EQ(op_.shown.size(), 1u) << "no port message either";
        EXPECT_EQ(op_.shown[0].text, QStringLiteral("输入信息不能为空"));
        EXPECT_EQ(op_.shown[0].title, QStringLiteral("错误"));
    }
    // Blanks among other text are a caption.
    EXPECT_FALSE(CheckCaptionPresent(QStringLiteral("  ")));
}

TEST_F(CharacterDownloadOnPty, CaptionBeyondTheLimitsAndEmptyQueueSendNothing) {
    CharacterDownload wide = TwoCharacters();
    wide.captionText = QStringLiteral("中中中中中中中中中中");
    // Ten ideographs at 100 dots render wider than the 896 dots the message names.
    wide.glyphs.dotSize = 100;
    const DownloadResult tooWide = DownloadCharacters(link_, op_, surface_, Device(7), wide);
    EXPECT_EQ(tooWide.status.outcome, Outcome::Refused);
    EXPECT_FALSE(tooWide.sent);
    EXPECT_EQ(op_.messages(),
              QStringList{QStringLiteral("单行字符转换成图片后宽度太大，不能大于896像素")});
    // The width message is shown with an empty title.
    EXPECT_EQ(op_.shown.back().title, QString());
    EXPECT_FALSE(link_.isOpen());

    op_.clear();
    // The queue choice with no addresses set.
    const DownloadResult noQueue = DownloadCharacters(
        link_, op_, surface_, TargetSetFor(TargetChoice::Queue), TwoCharacters());
    EXPECT_EQ(noQueue.status.outcome, Outcome::Refused);
    EXPECT_EQ(op_.messages(),
              QStringList{QStringLiteral(
                  "你选择了“按地址队列”发送方式，但尚未编辑设备地址，或没有选择对象地址！")});
    EXPECT_EQ(op_.shown.back().icon, Operator::Icon::Error);
    // The notice is hidden just before the error is shown.
    EXPECT_EQ(op_.shown[op_.shown.size() - 2].kind, Kind::HideNotice);
    EXPECT_FALSE(link_.isOpen());
    expectNothingSent();
}

}  // namespace
}  // namespace zimu
