/*
 * Tests how the targets read at send time become a resolved target (address, count and queued
 * list) or a refusal. ResolveTargets shows the refusal through the Operator it is given, while
 * ComputeTargetResolution only returns the text and title. Tests also cover CheckAddressBox, which
 * validates typed address text, and the captions and combo-box indexes of the three choices.
 */
#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include "fields/address_fields.h"
#include "operations/resolve_targets.h"
#include "protocol/targets.h"
#include "recording_operator.h"

namespace zimu {
namespace {

using Kind = test::RecordingOperator::Shown::Kind;

// The targets as the window reads them at send time: the address box's text, the
// checked rows' addresses.
TargetSet TargetsOf(TargetChoice choice, const QString& box, const QByteArray& queue) {
    // Builds the set the way the window would: the choice's defaults, then the parsed box value
    // and its refusal, then the checked rows. The address box is filled in whatever the choice, so
    // a test can show that a choice ignores it.
    TargetSet targets = TargetSetFor(choice);
    const AddressBoxValue value = AddressBoxValueOf(box);
    targets.address = value.address;
    targets.addressRefusal = value.refusal;
    targets.queue = queue;
    return targets;
}

// In Queue mode the box ("0") is ignored. The address becomes 0xFF, the count equals the list size
// of 3, and the list is sent unchanged.
TEST(ResolveTargets, QueueBecomesAddressFFCountAndList) {
    test::RecordingOperator op;
    const auto target = ResolveTargets(
        TargetsOf(TargetChoice::Queue, QStringLiteral("0"), QByteArray::fromHex("070CC8")), op);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->address, 0xFF);
    EXPECT_EQ(target->count, 3);
    EXPECT_EQ(target->list, QByteArray::fromHex("070CC8"));
    EXPECT_TRUE(op.shown.empty());
}

// OneAddress ignores the queue even though a row (0x0C) is checked: the count is 0 and no list
// follows.
TEST(ResolveTargets, OneAddressTakesTheBoxWithNoQueue) {
    test::RecordingOperator op;
    const auto target =
        ResolveTargets(TargetsOf(TargetChoice::OneAddress, QStringLiteral("7"), "\x0C"), op);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->address, 7);
    EXPECT_EQ(target->count, 0);
    EXPECT_TRUE(target->list.isEmpty());
}

TEST(ResolveTargets, BroadcastIsFFWithNoQueueWhateverTheBoxes) {
    test::RecordingOperator op;
    const auto target = ResolveTargets(TargetsOf(TargetChoice::Broadcast, QString(), "\x07"), op);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->address, 0xFF);
    EXPECT_EQ(target->count, 0);
    EXPECT_TRUE(target->list.isEmpty());
    EXPECT_TRUE(op.shown.empty());
}

TEST(ResolveTargets, EmptyQueueIsRefusedWithTheQueueMessage) {
    test::RecordingOperator op;
    // A valid box ("5") does not rescue an empty queue. This refusal has an empty title, unlike
    // the address-box refusals below, which use the title 错误.
    EXPECT_FALSE(ResolveTargets(TargetsOf(TargetChoice::Queue, QStringLiteral("5"), {}), op));
    ASSERT_EQ(op.shown.size(), 1u);
    EXPECT_EQ(op.shown[0].kind, Kind::Message);
    EXPECT_EQ(
        op.shown[0].text,
        QStringLiteral("你选择了“按地址队列”发送方式，但尚未编辑设备地址，或没有选择对象地址！"));
    EXPECT_EQ(op.shown[0].title, QString());
    EXPECT_EQ(op.shown[0].icon, Operator::Icon::Error);
}

// An empty box must not silently become address 0.
TEST(ResolveTargets, EmptyAddressBoxIsRefusedNotSentToZero) {
    // CheckAddressBox accepts empty text while typing (see the cases below), but resolution in
    // OneAddress mode refuses it.
    test::RecordingOperator op;
    EXPECT_FALSE(ResolveTargets(TargetsOf(TargetChoice::OneAddress, QString(), {}), op));
    ASSERT_EQ(op.shown.size(), 1u);
    EXPECT_EQ(op.shown[0].text, QStringLiteral("地址码必须为0-255的十进制数"));
    EXPECT_EQ(op.shown[0].title, QStringLiteral("错误"));
    EXPECT_EQ(op.shown[0].icon, Operator::Icon::Error);
}

TEST(ResolveTargets, InvalidAddressBoxIsRefusedWithItsMessage) {
    struct Case {
        const char16_t* box;
        const char16_t* message;
    };
    // Non-numbers and negatives get the format message; a number above 255 gets the size message.
    const Case cases[] = {
        {u"abc", u"地址码必须为0-255的十进制数"},
        {u"-3", u"地址码必须为0-255的十进制数"},
        {u"300", u"地址码不能大于255"},
    };
    for (const Case& c : cases) {
        test::RecordingOperator op;
        EXPECT_FALSE(
            ResolveTargets(TargetsOf(TargetChoice::OneAddress, QString::fromUtf16(c.box), {}), op))
            << QString::fromUtf16(c.box).toStdString();
        ASSERT_EQ(op.messages().size(), 1);
        EXPECT_EQ(op.messages()[0], QString::fromUtf16(c.message));
    }
}

// Row i holds i % 255, so every value fits in a byte; with 256 rows the last row wraps back to 0.
QByteArray QueueOf(int rows) {
    QByteArray queue;
    for (int i = 0; i < rows; ++i) {
        queue.append(static_cast<char>(i % 255));
    }
    return queue;
}

// The count is one byte: 256 rows would wrap to 0 and send to nobody listed.
TEST(ResolveTargets, MoreThan255QueuedRowsAreRefused) {
    test::RecordingOperator op;
    // With 256 rows the one-byte count would be 256 & 0xFF = 0, so the request is refused rather
    // than sent.
    EXPECT_FALSE(ResolveTargets(TargetsOf(TargetChoice::Queue, QString(), QueueOf(256)), op));
    ASSERT_EQ(op.shown.size(), 1u);
    EXPECT_EQ(op.shown[0].text,
              QStringLiteral("“按地址队列”发送方式最多只能选择255个设备地址，现在选择了256个！"));
    EXPECT_EQ(op.shown[0].icon, Operator::Icon::Error);
}

// The limit itself passes: 255 rows give count 0xFF, and the last row holds 254 % 255 = 254.
TEST(ResolveTargets, Exactly255QueuedRowsAreSent) {
    test::RecordingOperator op;
    const auto target = ResolveTargets(TargetsOf(TargetChoice::Queue, QString(), QueueOf(255)), op);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->count, 0xFF);
    EXPECT_EQ(target->list.size(), 255);
    EXPECT_EQ(static_cast<quint8>(target->list.at(254)), 254);
    EXPECT_TRUE(op.shown.empty());
}

// Refusals carry both text and title without needing an Operator; a Broadcast set always resolves
// with an empty refusal.
TEST(ResolveTargets, PureResolutionGivesTheRefusalWithoutShowingIt) {
    const TargetResolution refused =
        ComputeTargetResolution(TargetsOf(TargetChoice::OneAddress, QStringLiteral("256"), {}));
    EXPECT_FALSE(refused.target);
    EXPECT_EQ(refused.refusal, QStringLiteral("地址码不能大于255"));
    EXPECT_EQ(refused.refusalTitle, QStringLiteral("错误"));
    const TargetResolution resolved =
        ComputeTargetResolution(TargetSetFor(TargetChoice::Broadcast));
    ASSERT_TRUE(resolved.target);
    EXPECT_TRUE(resolved.refusal.isEmpty());
}

// Accepted text is left as typed, including empty text. Rejected text is corrected to "0". A
// 20-digit number gets the size message rather than the format message.
TEST(AddressBoxCheck, ValuesAndMessages) {
    struct Case {
        const char16_t* typed;
        bool accepted;
        const char16_t* message;
        const char16_t* boxAfter;
    };
    const Case cases[] = {
        {u"255", true, u"", u"255"},
        {u"0", true, u"", u"0"},
        {u"", true, u"", u""},
        {u"300", false, u"地址码不能大于255", u"0"},
        {u"256", false, u"地址码不能大于255", u"0"},
        {u"abc", false, u"地址码必须为0-255的十进制数", u"0"},
        {u"-1", false, u"地址码必须为0-255的十进制数", u"0"},
        {u"12.5", false, u"地址码必须为0-255的十进制数", u"0"},
        {u"99999999999999999999", false, u"地址码不能大于255", u"0"},
    };
    for (const Case& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        const FieldCheck check = CheckAddressBox(typed);
        SCOPED_TRACE(typed.toStdString());
        EXPECT_EQ(check.accepted, c.accepted);
        EXPECT_EQ(check.message, QString::fromUtf16(c.message));
        EXPECT_EQ(check.correctedText, QString::fromUtf16(c.boxAfter));
        if (!c.accepted) {
            EXPECT_EQ(check.title, QStringLiteral("错误"));
            EXPECT_EQ(check.icon, Operator::Icon::Error);
        }
        // show() puts up a message only for rejected text; accepted text shows nothing.
        test::RecordingOperator op;
        check.show(op);
        EXPECT_EQ(op.shown.size(), c.accepted ? 0u : 1u);
    }
}

// Indexes 0 to 2 map to the choices in caption order; 3 and -1 give no choice.
TEST(TargetChoiceTexts, OptionCaptions) {
    EXPECT_EQ(TargetChoiceText(TargetChoice::Broadcast), QStringLiteral("按广播"));
    EXPECT_EQ(TargetChoiceText(TargetChoice::OneAddress), QStringLiteral("按指定地址"));
    EXPECT_EQ(TargetChoiceText(TargetChoice::Queue), QStringLiteral("按地址队列"));
    EXPECT_EQ(TargetChoiceFromIndex(2), TargetChoice::Queue);
    EXPECT_FALSE(TargetChoiceFromIndex(3));
    EXPECT_FALSE(TargetChoiceFromIndex(-1));
}

}  // namespace
}  // namespace zimu
