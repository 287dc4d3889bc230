// The scroll and static caption sends on a real pseudo-terminal: every byte on the
// line in order, the notices, the display time, what a send records, and that
// every refusal sends nothing and records nothing.
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

#include "captions/scroll_send.h"
#include "captions/static_send.h"
#include "line_marker.h"
#include "link/serial_link.h"
#include "link/serial_port.h"
#include "pty_pair.h"
#include "recording_operator.h"

namespace zimu {
namespace {

using test::PtyPair;
using test::RecordingOperator;
using Kind = RecordingOperator::Shown::Kind;

const char16_t kEmptyQueue[] =
    u"你选择了“按地址队列”发送方式，但尚未编辑设备地址，或没有选择对象地址！";

// Targets whose delivery is not asked afterwards, so the line holds the send alone.
TargetSet Unchecked(TargetChoice choice, std::uint8_t address = 0) {
    TargetSet targets = TargetSetFor(choice);
    targets.address = address;
    targets.verify = false;
    // Only a queue choice gets queue bytes here. refusalCase never fills them in, and that is what
    // makes its Queue rows the empty-queue case.
    if (choice == TargetChoice::Queue) {
        targets.queue = QByteArray::fromHex("070CC8");
    }
    return targets;
}

class CaptionSendOnPty : public ::testing::Test {
  protected:
    // The link reaches the pseudo-terminal's slave side through the POSIX port and reports to the
    // recording operator. The tests read the line back through pty_.
    CaptionSendOnPty() : link_(MakePosixSerialPort(), op_) {
        link_.setDevicePath(pty_.slavePath());
        link_.setBaudRate(115200);
    }
    // This is the upper-case hex of what arrived before the marker. An empty result means the send
    // put nothing on the line.
    QByteArray lineHex() { return test::BytesBeforeMarker(pty_).toHex().toUpper(); }
    // The file is looked up in the program folder's savefiles. One that cannot be opened reads as
    // <missing>, which no expected content equals.
    QByteArray fileBytes(const QString& name) const {
        QFile file(folder_.savefile(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // A refusal case: the port closed or the pseudo-terminal, unchecked targets.
    TargetSet refusalCase(bool portClosed, TargetChoice choice) {
        // Clearing first makes each row's shown entries its own. A closed port is an empty device
        // path with port number 0.
        op_.clear();
        link_.setDevicePath(portClosed ? QString() : pty_.slavePath());
        link_.setPortNumber(portClosed ? 0 : 1);
        TargetSet targets = TargetSetFor(choice);
        targets.verify = false;
        return targets;
    }
    // Nothing on the line, one error box with its title, no busy notice left under it.
    void expectRefused(const CaptionSendResult& result, const char16_t* message,
                       const char16_t* title) {
        EXPECT_EQ(lineHex(), QByteArray());
        EXPECT_EQ(result.status.outcome, Outcome::Refused);
        EXPECT_FALSE(result.sent);
        EXPECT_EQ(result.countdownSeconds, 0);
        EXPECT_TRUE(op_.texts(Kind::Notice).isEmpty());
        ASSERT_EQ(op_.messages(), QStringList{QString::fromUtf16(message)});
        const auto box = std::find_if(op_.shown.begin(), op_.shown.end(),
                                      [](const auto& s) { return s.kind == Kind::Message; });
        EXPECT_EQ(box->title, QString::fromUtf16(title));
        EXPECT_EQ(box->icon, Operator::Icon::Error);
        // Only the entries before the box are searched. If one is a busy notice, some entry
        // between it and the box must be a hide notice.
        const auto busy = std::find_if(op_.shown.begin(), box,
                                       [](const auto& s) { return s.kind == Kind::BusyNotice; });
        if (busy != box) {
            EXPECT_TRUE(
                std::any_of(busy, box, [](const auto& s) { return s.kind == Kind::HideNotice; }));
        }
    }

    QTemporaryDir dir_;
    ProgramFolder folder_{dir_.path()};
    PtyPair pty_;
    RecordingOperator op_;
    SerialLink link_;
    ModeTexts texts_;
};

// The 0x24 frame follows the caption because the display time is non-zero. Rows with time 0 end
// right after the caption.
TEST_F(CaptionSendOnPty, RefreshToDevice7WithDisplayTime) {
    ScrollCaption caption;
    caption.text = QStringLiteral("ABC");
    caption.displayTime = 30;
    const CaptionSendResult result =
        ScrollSend(link_, op_, Unchecked(TargetChoice::OneAddress, 7), texts_, caption);

    EXPECT_EQ(lineHex(),
              "5A5B0722000000"
              "000006"
              "A3C1A3C2A3C365"
              "5A5B072400001E01");
    EXPECT_EQ(result.status.outcome, Outcome::Done);
    EXPECT_EQ(result.status.message, QStringLiteral("操作完成"));
    EXPECT_TRUE(result.sent);
    // countdownSeconds echoes the display time that was sent, and is 0 on every refusal.
    EXPECT_EQ(result.countdownSeconds, 30);
    EXPECT_TRUE(op_.messages().isEmpty());
    EXPECT_EQ(op_.texts(Kind::BusyNotice), QStringList{QStringLiteral("正在发送 …")});
    ASSERT_EQ(op_.texts(Kind::Notice), QStringList{QStringLiteral("操作完成")});
    for (const auto& shown : op_.shown) {
        if (shown.kind == Kind::Notice) {
            EXPECT_EQ(shown.pauseMs, 2000);
        }
    }
    // The send records its text into slot 0, the mode a default ScrollCaption uses. Slot 1, the
    // small-font mode, stays unsent.
    EXPECT_TRUE(texts_.wasSent(0));
    EXPECT_EQ(texts_.text(0), QStringLiteral("ABC"));
    EXPECT_FALSE(texts_.wasSent(1));
    // The link was never opened by the test, so the send opens it and leaves it closed when done.
    EXPECT_FALSE(link_.isOpen());
}

// Mode 0 sends font byte 00 and mode 1 sends 01. Boot switches a scroll caption to the 0x80 frames
// unless append is set.
TEST_F(CaptionSendOnPty, ScrollButtonsFontsAndTargets) {
    const struct {
        const char* what;
        int mode;
        bool append;
        bool boot;
        TargetChoice choice;
        const char16_t* text;
        int time;
        const char* line;
    } cases[] = {
        {"boot caption, broadcast", 0, false, true, TargetChoice::Broadcast, u"ABC", 0,
         "5A5BFF800000000A00010B"
         "FE000006A3C1A3C2A3C39B"},
        {"append with boot checked is still 0x22", 1, true, true, TargetChoice::Queue, u"ABC", 0,
         "5A5BFF22030102070CC8"
         "010006"
         "A3C1A3C2A3C364"},
        {"boot caption to the queue, display time 40000", 1, false, true, TargetChoice::Queue,
         u"ABC", 40000,
         "5A5BFF800001000A030109"
         "070CC8"
         "FE000006A3C1A3C2A3C39B"
         "5A5BFF24039C4001070CC8"},
        {"two blanks are sent", 0, false, false, TargetChoice::Broadcast, u"  ", 0,
         "5A5BFF22000000"
         "000004"
         "A1A1A1A104"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        op_.clear();
        ScrollCaption caption;
        caption.text = QString::fromUtf16(c.text);
        caption.mode = c.mode;
        caption.append = c.append;
        caption.boot = c.boot;
        caption.displayTime = c.time;
        const CaptionSendResult result =
            ScrollSend(link_, op_, Unchecked(c.choice, 0), texts_, caption);
        EXPECT_EQ(lineHex(), QByteArray(c.line));
        EXPECT_EQ(result.status.outcome, Outcome::Done);
        EXPECT_EQ(result.countdownSeconds, c.time);
        // Every successful send marks its own mode's slot, whichever frame it used.
        EXPECT_TRUE(texts_.wasSent(c.mode));
        EXPECT_TRUE(op_.messages().isEmpty());
    }
}

TEST_F(CaptionSendOnPty, ScrollRefusalsSendNothing) {
    // Encoded, this is 4001 bytes: one for the CR and two for each of the 2000 characters. That is
    // within the scroll limit but too long for a boot caption.
    const QString longest = QStringLiteral("\r") + QStringLiteral("中").repeated(2000);
    const struct {
        const char* what;
        QString text;
        bool boot;
        TargetChoice choice;
        bool portClosed;
        const char16_t* message;
        const char16_t* title;
    } cases[] = {
        {"port closed", QStringLiteral("ABC"), false, TargetChoice::Broadcast, true,
         u"串口关闭，先选择串口", u"错误"},
        {"empty", QString(), false, TargetChoice::Broadcast, false, u"输入信息不能为空", u"错误"},
        {"one blank", QStringLiteral(" "), false, TargetChoice::Broadcast, false,
         u"输入信息不能为空", u"错误"},
        {"one full-width blank", QStringLiteral("\u3000"), true, TargetChoice::Broadcast, false,
         u"输入信息不能为空", u"错误"},
        {"one line break", QStringLiteral("\r\n"), false, TargetChoice::Broadcast, false,
         u"输入信息不能为空", u"错误"},
        {"2001 characters", QStringLiteral("中").repeated(2001), false, TargetChoice::Broadcast,
         false, u"超出范围，最多能发送2000个字符", u"错误"},
        {"empty queue", QStringLiteral("ABC"), false, TargetChoice::Queue, false, kEmptyQueue, u""},
        {"empty queue, boot", QStringLiteral("ABC"), true, TargetChoice::Queue, false, kEmptyQueue,
         u""},
        {"boot caption of 4001 bytes", longest, true, TargetChoice::Broadcast, false,
         u"输入的信息太长了", u"错误"},
    };
    // Each row goes through expectRefused, so each refusal must leave the line empty and show
    // exactly its one message.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TargetSet targets = refusalCase(c.portClosed, c.choice);
        ScrollCaption caption;
        caption.text = c.text;
        caption.boot = c.boot;
        caption.displayTime = 30;
        expectRefused(ScrollSend(link_, op_, targets, texts_, caption), c.message, c.title);
        // A refusal records nothing, even when the text got past the empty and length checks.
        EXPECT_FALSE(texts_.wasSent(0));
    }
    // The same 4001 bytes go out as an ordinary scrolling caption.
    ScrollCaption caption;
    caption.text = longest;
    op_.clear();
    const CaptionSendResult sent =
        ScrollSend(link_, op_, Unchecked(TargetChoice::Broadcast), texts_, caption);
    EXPECT_EQ(sent.status.outcome, Outcome::Done);
    // Only the first ten bytes are compared: the 0x22 header, then font 00 and the length 0FA1 =
    // 4001, high byte first.
    EXPECT_EQ(test::BytesBeforeMarker(pty_, 5000).left(10).toHex().toUpper(),
              "5A5BFF22000000000FA1");
}

// mode is left at its default, which sends as mode 2, the large-font static mode. That mode writes
// jz_zkda_cs.txt after the send.
TEST_F(CaptionSendOnPty, StaticCaptionsAndTheirParameterFiles) {
    StaticCaption ab;
    ab.text = QStringLiteral("AB");
    const CaptionSendResult first =
        StaticSend(link_, op_, Unchecked(TargetChoice::OneAddress, 7), texts_, folder_, ab);
    EXPECT_EQ(lineHex(),
              "5A5B07230000050005009606000400000094"
              "A3C1A3C203");
    EXPECT_EQ(first.status.outcome, Outcome::Done);
    EXPECT_EQ(first.countdownSeconds, 0);
    // The file holds line spacing, offset, position, brightness and background as decimal lines,
    // each ending in CR LF. These are the default values.
    EXPECT_EQ(fileBytes(QStringLiteral("jz_zkda_cs.txt")), "5\r\n5\r\n150\r\n0\r\n6\r\n");
    EXPECT_TRUE(texts_.wasSent(2));
    EXPECT_EQ(texts_.sentStaticParams(2), StaticCaptionParams{});
    EXPECT_EQ(op_.texts(Kind::BusyNotice), QStringList{QStringLiteral("正在发送 …")});
    EXPECT_EQ(op_.texts(Kind::Notice), QStringList{QStringLiteral("操作完成")});
    EXPECT_TRUE(op_.messages().isEmpty());

    StaticCaption twoLines;
    twoLines.text = QStringLiteral("A\r\nB\r\n");
    twoLines.mode = 3;
    twoLines.params.brightness = 1;
    twoLines.boot = true;
    twoLines.displayTime = 30;
    const CaptionSendResult second =
        StaticSend(link_, op_, Unchecked(TargetChoice::OneAddress, 7), texts_, folder_, twoLines);
    // The laid-out text loses its trailing line break, so the caption is A3C1 FF A3C2 with check
    // FC. The static send's display-time frame ends with flag 00, where the scroll send ended with
    // 01.
    EXPECT_EQ(lineHex(),
              "5A5B07230001050005009626000501001EAB"
              "A3C1FFA3C2FC"
              "5A5B072400001E00");
    EXPECT_EQ(second.countdownSeconds, 30);
    // Mode 3, the small-font static mode, writes its own file, holding brightness 1.
    EXPECT_EQ(fileBytes(QStringLiteral("jz_zkxia_cs.txt")), "5\r\n5\r\n150\r\n1\r\n6\r\n");
    // The slot keeps the text as typed, not as laid out.
    EXPECT_EQ(texts_.text(3), QStringLiteral("A\r\nB\r\n"));
    EXPECT_FALSE(link_.isOpen());
}

TEST_F(CaptionSendOnPty, StaticScanLineWarningStillSends) {
    StaticCaption caption;
    // Eleven lines with no line spacing trigger the scan-line warning, yet the caption is still
    // sent.
    caption.text = QStringLiteral("中\r\n").repeated(10) + QStringLiteral("中");
    caption.params.lineSpacing = 0;
    const CaptionSendResult result =
        StaticSend(link_, op_, Unchecked(TargetChoice::Broadcast), texts_, folder_, caption);
    EXPECT_EQ(result.status.outcome, Outcome::Done);
    // The warning, with no title, is shown before anything about the send itself.
    ASSERT_EQ(op_.shown.size(), 3u);
    EXPECT_EQ(op_.shown[0].kind, Kind::Message);
    EXPECT_EQ(op_.shown[0].text,
              QStringLiteral("输入的字符加上行距结果扫描线大于480，请调整输入字符行数或行距"));
    EXPECT_EQ(op_.shown[0].title, QString());
    EXPECT_EQ(op_.shown[0].icon, Operator::Icon::Error);
    // 11 lines of 中 and FF between them: 10 x 3 + 2 = 32 bytes, check byte D6^D0 = 06 x 11 ^ FF
    // x 10.
    EXPECT_EQ(lineHex(), "5A5BFF2300000000050096060020000000B5" +
                             QByteArray("D6D0FF").repeated(10) + "D6D006");
}

TEST_F(CaptionSendOnPty, StaticRefusalsSendNothing) {
    // Eight lines of sixteen full-width characters with no line spacing exceed the device buffer
    // in mode 2.
    const QString eightFullLines =
        (QString(16, u'中') + QStringLiteral("\r\n")).repeated(7) + QString(16, u'中');
    const struct {
        const char* what;
        QString text;
        int mode;
        TargetChoice choice;
        bool portClosed;
        const char16_t* message;
        const char16_t* title;
    } cases[] = {
        {"port closed", QStringLiteral("AB"), 2, TargetChoice::Broadcast, true,
         u"串口关闭，先选择串口", u"错误"},
        {"empty", QStringLiteral("\r\n"), 3, TargetChoice::Broadcast, false, u"输入信息不能为空",
         u"错误"},
        {"empty queue", QStringLiteral("AB"), 2, TargetChoice::Queue, false, kEmptyQueue, u""},
        {"beyond the buffer", eightFullLines, 2, TargetChoice::Broadcast, false,
         u"输入的字符加上行距所占的点阵数据超出设备缓存容量，请调整输入字符或行距", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TargetSet targets = refusalCase(c.portClosed, c.choice);
        StaticCaption caption;
        caption.text = c.text;
        caption.mode = c.mode;
        caption.params.lineSpacing = 0;
        caption.displayTime = 30;
        expectRefused(StaticSend(link_, op_, targets, texts_, folder_, caption), c.message,
                      c.title);
        // The refusal neither records the slot nor leaves the port open.
        EXPECT_FALSE(texts_.wasSent(c.mode));
        EXPECT_FALSE(link_.isOpen());
    }
    // No refusal writes a parameter file.
    EXPECT_FALSE(QFile::exists(folder_.savefile(QStringLiteral("jz_zkda_cs.txt"))));
    EXPECT_FALSE(QFile::exists(folder_.savefile(QStringLiteral("jz_zkxia_cs.txt"))));
}

TEST_F(CaptionSendOnPty, StaticCaptionBeyondItsLengthFieldIsRefusedAndSendsNothing) {
    // Blank lines take no dots, so the buffer check passes them: 262,148 line breaks
    // are 65,537 line ends (FF) once the runs are shortened, which a 16-bit length
    // would announce as 1. 262,144 give 65,536, the first length beyond the field.
    const struct {
        int lineBreaks;
        int mode;
        const char16_t* message;
    } cases[] = {
        {262148, 2,
         u"字幕编码后共有65537字节，超出一次最多能发送的65535字节，请减少输入的字符或空行"},
        {262144, 3,
         u"字幕编码后共有65536字节，超出一次最多能发送的65535字节，请减少输入的字符或空行"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lineBreaks);
        op_.clear();
        StaticCaption caption;
        caption.text = QStringLiteral("\r\n").repeated(c.lineBreaks);
        // Both static modes are covered: mode 2 at 65537 bytes and mode 3 at 65536.
        caption.mode = c.mode;
        const CaptionSendResult result =
            StaticSend(link_, op_, Unchecked(TargetChoice::Broadcast), texts_, folder_, caption);
        EXPECT_EQ(lineHex(), QByteArray());
        EXPECT_EQ(result.status.outcome, Outcome::Refused);
        EXPECT_FALSE(result.sent);
        EXPECT_FALSE(texts_.wasSent(c.mode));
        // The scan-line warning comes first, as for every caption of that many lines.
        EXPECT_EQ(op_.messages(),
                  (QStringList{QStringLiteral("输入的字符加上行距结果扫描线大于480，"
                                              "请调整输入字符行数或行距"),
                               QString::fromUtf16(c.message)}));
        ASSERT_FALSE(op_.shown.empty());
        // The last box is the length refusal, with an error icon and no title.
        EXPECT_EQ(op_.shown.back().icon, Operator::Icon::Error);
        EXPECT_EQ(op_.shown.back().title, QString());
        // No busy notice appears, because the refusal comes before anything is sent.
        EXPECT_TRUE(op_.texts(Kind::BusyNotice).isEmpty());
    }
    EXPECT_FALSE(QFile::exists(folder_.savefile(QStringLiteral("jz_zkda_cs.txt"))));
}

}  // namespace
}  // namespace zimu
