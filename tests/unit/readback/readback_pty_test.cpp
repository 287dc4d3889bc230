// The read-back operations on a pseudo-terminal, the test playing the device: the
// request bytes, what the operator is told, and the device that stops half-way.
#include <QByteArray>

#include <gtest/gtest.h>

#include <memory>

#include "link/serial_link.h"
#include "link/serial_port.h"
#include "pty_pair.h"
#include "readback/caption_info_report.h"
#include "readback/static_caption_readback.h"
#include "recording_operator.h"
#include "scripted_pty_device.h"

namespace zimu {
namespace {

using test::RecordingOperator;
using Kind = RecordingOperator::Shown::Kind;

class ReadBackOnPty : public ::testing::Test {
  protected:
    // Members are built in declaration order, so pty_ and op_ exist before link_ takes op_ and the
    // slave path. device_ is declared after link_, so it is destroyed before the link.
    ReadBackOnPty() : link_(MakePosixSerialPort(), op_) { link_.setDevicePath(pty_.slavePath()); }
    // The device reads a request of requestLength bytes and answers with answer.
    void answer(int requestLength, const QByteArray& reply) {
        // Assigning a new device releases the one from the previous exchange, so one test can
        // script several answers in turn. answer is called before each read-back so the device
        // exists when the request goes out.
        device_ = std::make_unique<test::ScriptedPtyDevice>(
            pty_, test::OneExchange(requestLength, reply));
    }
    // Waits for the device; request is what it heard.
    void finishDevice() { request_ = device_->received(); }

    test::PtyPair pty_;
    RecordingOperator op_;
    SerialLink link_;
    std::unique_ptr<test::ScriptedPtyDevice> device_;
    QByteArray request_;
};

TEST_F(ReadBackOnPty, CaptionInfoHeadAndBodyInOneAnswer) {
    // The head 000201 announces two caption bytes. Two plus 39 gives a body of 41 bytes, which
    // B0A1 and the 39 zeros make up exactly; B0A1 comes back as 啊.
    answer(5, QByteArray::fromHex("000201B0A1") + QByteArray(39, '\0'));
    const ReadBackReport report = CaptionInfoReport(link_, op_, 12, QStringLiteral("12"));
    // What the device heard is collected only after the report is back.
    finishDevice();
    EXPECT_EQ(request_, QByteArray::fromHex("5A5B0C84FE"));
    EXPECT_TRUE(report.status.done());
    EXPECT_TRUE(report.text.startsWith(
        QStringLiteral("          以下是地址码为 12 的字幕信息\r\n\r\n滚动字体尺寸：小号\r\n"
                       "滚动信息：啊\r\n滚动字符总数：1\r\n")));
    // A read that succeeds shows one busy notice, hides it once and adds no message.
    EXPECT_EQ(op_.texts(Kind::BusyNotice), QStringList{QStringLiteral("正在读取...")});
    EXPECT_EQ(op_.texts(Kind::HideNotice).size(), 1);
    EXPECT_TRUE(op_.messages().isEmpty());
}

TEST_F(ReadBackOnPty, CaptionInfoThatStopsGivesItsNumberedMessage) {
    // How much of the head arrived picks the number. With 0 or 2 of the 3 head bytes the message
    // ends in 1. With the full head 000200, which asks for 41 body bytes, and only 40 of them, it
    // ends in 2.
    const struct {
        const char* name;
        QByteArray reply;
        const char* message;
    } cases[] = {
        {"silent", {}, "指定的设备不存在或没连接，请检查指定地址码是否有误或通信异常，请重试！1"},
        {"two head bytes", QByteArray::fromHex("0002"),
         "指定的设备不存在或没连接，请检查指定地址码是否有误或通信异常，请重试！1"},
        {"head only", QByteArray::fromHex("000200"),
         "指定的设备不存在或没连接，请检查指定地址码是否有误或通信通信异常，请重试！2"},
        {"body one byte short", QByteArray::fromHex("000200B0A1") + QByteArray(38, '\0'),
         "指定的设备不存在或没连接，请检查指定地址码是否有误或通信通信异常，请重试！2"},
    };
    for (const auto& c : cases) {
        // Cleared so that each case's messages and notices are counted on their own.
        op_.clear();
        answer(5, c.reply);
        const ReadBackReport report = CaptionInfoReport(link_, op_, 3, QStringLiteral("3"));
        finishDevice();
        EXPECT_EQ(report.status.outcome, Outcome::NoAnswer) << c.name;
        EXPECT_TRUE(report.text.isEmpty()) << c.name;
        EXPECT_EQ(op_.messages(), QStringList{QString::fromUtf8(c.message)}) << c.name;
        // Stops the test here rather than calling back() on an empty list.
        ASSERT_FALSE(op_.shown.empty());
        EXPECT_EQ(op_.shown.back().icon, Operator::Icon::Error) << c.name;
        EXPECT_EQ(op_.shown.back().title, QString()) << c.name;
        EXPECT_EQ(op_.texts(Kind::HideNotice).size(), 1) << c.name;
    }
}

TEST_F(ReadBackOnPty, CaptionInfoLongerThanTheInputQueueIsNotADeviceFailure) {
    // L + 39 body bytes beyond the 32,767 the link reads: L from 32,729.
    const struct {
        // Worked: 0x7FD9 is 32729, and 39 more gives 32768, one byte over the limit. 0xFFFF is
        // 65535, and 39 more gives 65574.
        QByteArray head;
        const char* message;
    } cases[] = {
        {QByteArray::fromHex("7FD900"),
         "设备回复的字幕信息有32768字节，超出本程序能读取的32767字节，无法显示"},
        {QByteArray::fromHex("FFFF01"),
         "设备回复的字幕信息有65574字节，超出本程序能读取的32767字节，无法显示"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        op_.clear();
        // Only 100 body bytes follow, far fewer than announced, yet the outcome is WrongAnswer
        // with the size message, so the size in the head alone decides it.
        answer(5, c.head + QByteArray(100, '\0'));
        const ReadBackReport report = CaptionInfoReport(link_, op_, 3, QStringLiteral("3"));
        finishDevice();
        EXPECT_EQ(report.status.outcome, Outcome::WrongAnswer);
        EXPECT_TRUE(report.text.isEmpty());
        EXPECT_EQ(op_.messages(), QStringList{QString::fromUtf8(c.message)});
        ASSERT_FALSE(op_.shown.empty());
        EXPECT_EQ(op_.shown.back().icon, Operator::Icon::Error);
        EXPECT_EQ(op_.texts(Kind::HideNotice).size(), 1);
        // The link is closed again after the oversized answer is refused.
        EXPECT_FALSE(link_.isOpen());
    }
}

TEST_F(ReadBackOnPty, CaptionInfoRefusesTheBroadcastAddress) {
    const ReadBackReport report = CaptionInfoReport(link_, op_, 255, QStringLiteral("255"));
    EXPECT_EQ(report.status.outcome, Outcome::Refused);
    EXPECT_EQ(op_.messages(), QStringList{QStringLiteral(
                                  "这个操作不能为广播地址，只能指定特定设备，请修改指定地址码！")});
    // Only the refusal is shown; no busy notice comes before it.
    EXPECT_EQ(op_.shown.size(), 1u);
    // No device is scripted, and reading the master side finds nothing, so no request went out for
    // address 255.
    EXPECT_EQ(pty_.read(1, 200), QByteArray());
}

TEST_F(ReadBackOnPty, StaticCaptionReadsTheTextAfterItsHeader) {
    // The header 01300003 gives text at 48x48 (0x30 is 48) of three bytes: B0A1 is 啊 and FF
    // becomes the line break.
    answer(6, QByteArray::fromHex("01300003B0A1FF"));
    EXPECT_EQ(StaticCaptionReport(link_, 7),
              QStringLiteral("(地址码 7 的设备)  字幕为48x48点阵,信息内容是：\r\n\r\n啊\r\n"));
    finishDevice();
    EXPECT_EQ(request_, QByteArray::fromHex("5A5B07905509"));

    // The text stops short: the report says so, and nothing else is shown.
    answer(6, QByteArray::fromHex("01300003B0A1"));
    // Only two of the three caption bytes arrive, which counts as no answer.
    const ReadBackReport cut = ReadStaticCaption(link_, 7);
    finishDevice();
    EXPECT_EQ(cut.status.outcome, Outcome::NoAnswer);
    EXPECT_EQ(cut.text, QStringLiteral("(地址码 7 的设备)  通信错误！"));

    // Two devices answered a header that ends the reply: they collided.
    answer(6, QByteArray::fromHex("0000000000000000"));
    // Unlike the caption info report, address 255 is read here rather than refused.
    const ReadBackReport collided = ReadStaticCaption(link_, 255);
    finishDevice();
    EXPECT_EQ(collided.status.outcome, Outcome::WrongAnswer);
    EXPECT_EQ(collided.text, QStringLiteral("(地址码 255 的设备)  通信错误！"));
    // The static-caption calls take no operator, so nothing was shown across all three reads.
    EXPECT_TRUE(op_.shown.empty());
}

}  // namespace
}  // namespace zimu
