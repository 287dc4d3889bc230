// The display time and the offsets as the downloads read them.
#include <gtest/gtest.h>

#include "fields/download_fields.h"

namespace zimu {
namespace {

// CheckDisplayTime runs on every change: it lets empty text and negative numbers through and
// refuses only non-numbers and values over the limit, replacing the text with "0". "60000.5"
// rounds to 60000 and passes, "60000.6" rounds to 60001 and fails, and a lone "-" is no number.
TEST(DisplayTimeFieldTest, ChecksOnEveryChange) {
    struct Case {
        const char* text;
        bool accepted;
        const char16_t* message;
        const char* corrected;
    };
    const Case cases[] = {
        {"", true, u"", ""},
        {"300", true, u"", "300"},
        {"60000", true, u"", "60000"},
        {"60000.4", true, u"", "60000.4"},
        {"60001", false, u"定时时间不能大于60000秒(16.6小时)", "0"},
        {"abc", false, u"定时时间必须为十进制数", "0"},
        {"-5", true, u"", "-5"},  // let through while typing; refused when sending
        // The limit meets the rounded number (halves to even).
        {"60000.5", true, u"", "60000.5"},
        {"60000.6", false, u"定时时间不能大于60000秒(16.6小时)", "0"},
        {"-", false, u"定时时间必须为十进制数", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const FieldCheck check = CheckDisplayTime(QString::fromLatin1(c.text));
        EXPECT_EQ(check.accepted, c.accepted);
        EXPECT_EQ(check.message, QString::fromUtf16(c.message));
        EXPECT_EQ(check.correctedText, QString::fromLatin1(c.corrected));
        if (!c.accepted) {
            EXPECT_EQ(check.title, QStringLiteral("错误"));
            EXPECT_EQ(check.icon, Operator::Icon::Error);
        }
    }
}

// DisplayTimeForUse is stricter: empty text and negatives after rounding are refused with the
// decimal message. Worked roundings: 299.6 gives 300, -0.4 gives 0 and passes, -0.6 gives -1 and
// fails, 0.5 gives 0.
TEST(DisplayTimeFieldTest, ValueWhenSending) {
    struct Case {
        const char* text;
        std::optional<int> value;
        const char16_t* message;
    };
    const Case cases[] = {
        {"0", 0, u""},
        {"300", 300, u""},
        {"299.6", 300, u""},
        {"60000", 60000, u""},
        {"", std::nullopt, u"定时时间必须为十进制数"},
        {"-1", std::nullopt, u"定时时间必须为十进制数"},
        {"60001", std::nullopt, u"定时时间不能大于60000秒(16.6小时)"},
        // At the limits with fractions: the rounded number is compared and used.
        {"60000.5", 60000, u""},
        {"60000.6", std::nullopt, u"定时时间不能大于60000秒(16.6小时)"},
        {"-0.4", 0, u""},
        {"-0.6", std::nullopt, u"定时时间必须为十进制数"},
        {"0.5", 0, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const FieldValue value = DisplayTimeForUse(QString::fromLatin1(c.text));
        EXPECT_EQ(value.value, c.value);
        EXPECT_EQ(value.message, QString::fromUtf16(c.message));
    }
}

// Both fields must be present, since each empty one gives "输入应为数字"; a negative x gives "超过极限值",
// while a negative y gives the PAL and NTSC range message. 860 and 620 are accepted.
TEST(PlacementFieldsTest, OffsetsWhenSending) {
    struct Case {
        const char* x;
        const char* y;
        std::optional<int> offset;
        std::optional<int> position;
        const char16_t* message;
    };
    const Case cases[] = {
        {"1", "470", 1, 470, u""},
        {"0", "0", 0, 0, u""},
        {"860", "620", 860, 620, u""},
        {"", "470", std::nullopt, std::nullopt, u"输入应为数字"},
        {"-1", "470", std::nullopt, std::nullopt, u"超过极限值"},
        {"1", "", std::nullopt, std::nullopt, u"输入应为数字"},
        {"1", "-2", std::nullopt, std::nullopt,
         u"Pal制式取值范围最大值为620，Ntsc制式取值范围最大值为520"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.x) + "," + c.y);
        const FieldsRead<PicturePlacement> read =
            PlacementFromFields(QString::fromLatin1(c.x), QString::fromLatin1(c.y));
        EXPECT_EQ(read.values.has_value(), c.offset.has_value());
        if (read.values) {
            EXPECT_EQ(read.values->horizontalOffset, *c.offset);
            EXPECT_EQ(read.values->verticalPosition, *c.position);
        } else {
            ASSERT_TRUE(read.refusal.has_value());
            EXPECT_EQ(read.refusal->text, QString::fromUtf16(c.message));
            EXPECT_EQ(read.refusal->title, QStringLiteral("错误"));
        }
    }
    EXPECT_EQ(GrayAdjustTextForSending(QString()), QStringLiteral("0"));
    // Empty gray text is sent as "0", but a lone "-" passes unchanged.
    EXPECT_EQ(GrayAdjustTextForSending(QStringLiteral("-")), QStringLiteral("-"));
}

// The picture download reads its fields before the file dialog, in this order:
// placement, height limit, gray adjust; the first refusal stops it.
TEST(PictureFieldsTest, FirstFieldThatCannotBeSentIsRefused) {
    struct Case {
        const char* x;
        const char* y;
        const char* heightLimit;
        const char* gray;
        const char16_t* message;
    };
    // Each row is valid up to one bad field, so the message shows which check ran first. The
    // second row also has a bad height and gray, yet only the x message appears. A height of 0 is
    // refused as "超过极限值", and a gray of 700 lies outside -650 to 650.
    const Case cases[] = {
        {"", "470", "550", "50", u"输入应为数字"},
        {"-1", "470", "0", "700", u"超过极限值"},
        {"abc", "470", "550", "50", u"输入应为数字"},
        {"1", "", "550", "50", u"输入应为数字"},
        {"1", "-5", "550", "50", u"Pal制式取值范围最大值为620，Ntsc制式取值范围最大值为520"},
        {"1", "470", "", "50", u"输入应为数字"},
        {"1", "470", "0", "700", u"超过极限值"},
        {"1", "470", "550", "700", u"数值应在-650～650之间"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.message).toStdString());
        PicturePanel panel;
        panel.horizontalOffsetText = QString::fromLatin1(c.x);
        panel.verticalPositionText = QString::fromLatin1(c.y);
        panel.heightLimitText = QString::fromLatin1(c.heightLimit);
        panel.grayAdjustText = QString::fromLatin1(c.gray);
        const FieldsRead<PictureValues> read = ReadPictureFields(panel);
        EXPECT_FALSE(read.values);
        ASSERT_TRUE(read.refusal);
        EXPECT_EQ(read.refusal->text, QString::fromUtf16(c.message));
        EXPECT_EQ(read.refusal->title, QStringLiteral("错误"));
        EXPECT_EQ(read.refusal->icon, Operator::Icon::Error);
    }
}

TEST(PictureFieldsTest, ValuesAsSent) {
    PicturePanel panel;
    panel.horizontalOffsetText = QStringLiteral("860");
    panel.verticalPositionText = QStringLiteral("619.6");
    panel.heightLimitText = QStringLiteral("100");
    panel.grayAdjustText = QString();  // an empty gray field counts as 0
    panel.colourIndex = 0;
    const FieldsRead<PictureValues> read = ReadPictureFields(panel);
    ASSERT_TRUE(read.values);
    // 619.6 rounds to 620, which is accepted.
    EXPECT_EQ(read.values->placement, (PicturePlacement{860, 620}));
    EXPECT_EQ(read.values->fit.heightLimit, 100);
    EXPECT_EQ(read.values->fit.grayAdjust, 0);
    EXPECT_EQ(read.values->colourIndex, 0);
}

// The threshold takes the gray adjustment as typed: no rounding to a whole step.
TEST(PictureFieldsTest, GrayAdjustKeepsItsFraction) {
    const struct {
        const char* typed;
        double value;
    } cases[] = {{"0.5", 0.5}, {"2.5", 2.5}, {"-1.5", -1.5}, {"-", 0.0}, {"", 0.0}, {"650", 650.0}};
    for (const auto& c : cases) {
        const FieldsRead<PictureFit> read =
            ReadPictureFit(QStringLiteral("550"), QString::fromUtf8(c.typed));
        ASSERT_TRUE(read.values) << c.typed;
        EXPECT_EQ(read.values->grayAdjust, c.value) << c.typed;
    }
}

TEST(CharacterFieldsTest, PlacementThenDotSizeThenDisplayTime) {
    struct Case {
        const char* x;
        const char* dotSize;
        const char* time;
        const char16_t* message;
    };
    // The time "x" in the first two rows is never reached, because an earlier field is refused
    // first.
    const Case cases[] = {
        {"", "0", "x", u"输入应为数字"},
        {"1", "", "x", u"输入应为数字"},
        {"1", "32", "-1", u"定时时间必须为十进制数"},
        {"1", "32", "60001", u"定时时间不能大于60000秒(16.6小时)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.message).toStdString());
        CharacterFieldTexts texts;
        texts.horizontalOffsetText = QString::fromLatin1(c.x);
        texts.dotSizeText = QString::fromLatin1(c.dotSize);
        texts.displayTimeText = QString::fromLatin1(c.time);
        const auto read = ReadCharacterFields(texts);
        EXPECT_FALSE(read.values);
        ASSERT_TRUE(read.refusal);
        EXPECT_EQ(read.refusal->text, QString::fromUtf16(c.message));
    }
    CharacterFieldTexts texts;
    texts.displayTimeText = QStringLiteral("90");
    const auto read = ReadCharacterFields(texts);
    ASSERT_TRUE(read.values);
    EXPECT_EQ(read.values->dotSize, 32);
    EXPECT_EQ(read.values->placement, (PicturePlacement{1, 470}));
    // With only the display time set, the default texts read as dot size 32 and placement 1, 470.
    EXPECT_EQ(read.values->displayTime, 90);
}

}  // namespace
}  // namespace zimu
