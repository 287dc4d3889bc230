// The caption panel's number boxes: what each change leaves in the box and which
// message it shows, and the values a static caption reads when it is sent.
#include <gtest/gtest.h>

#include "fields/caption_fields.h"

namespace zimu {
namespace {

const char16_t kTimeTooLong[] = u"定时时间不能大于60000秒(16.6小时)";
const char16_t kTimeNotANumber[] = u"定时时间必须为十进制数";
const char16_t kNotANumber[] = u"输入应为数字";
const char16_t kLimit[] = u"超过极限值";
const char16_t kPosition[] =
    u"Pal制式时，垂直位置的取值范围最大值为620，Ntsc制式时，取值范围最大值为520";

// Each row types one text into one box. A refusal resets the box: the display time to 0, the
// vertical position to 70, and the horizontal offset to 800 when it is over its limit but to 3
// when it is not a number.
TEST(CaptionFields, ChecksOnEveryChange) {
    const struct {
        const char* box;
        FieldCheck (*check)(const QString&);
        const char16_t* typed;
        const char16_t* message;  // nullptr: accepted
        const char16_t* left;
    } cases[] = {
        {"Text18", CheckCaptionDisplayTime, u"70000", kTimeTooLong, u"0"},
        {"Text18", CheckCaptionDisplayTime, u"abc", kTimeNotANumber, u"0"},
        {"Text18", CheckCaptionDisplayTime, u"60000.4", nullptr, u"60000.4"},
        {"Text18", CheckCaptionDisplayTime, u"", nullptr, u""},
        {"Text4", CheckStaticHorizontalOffset, u"900", kLimit, u"800"},
        {"Text4", CheckStaticHorizontalOffset, u"abc", kNotANumber, u"3"},
        {"Text4", CheckStaticHorizontalOffset, u"860", nullptr, u"860"},
        {"Text4", CheckStaticHorizontalOffset, u"860.6", kLimit, u"800"},
        {"Text4", CheckStaticHorizontalOffset, u"-5", nullptr, u"-5"},
        {"Text21", CheckStaticVerticalPosition, u"621", kPosition, u"70"},
        {"Text21", CheckStaticVerticalPosition, u"x1", kNotANumber, u"70"},
        {"Text21", CheckStaticVerticalPosition, u"620.4", nullptr, u"620.4"},
        {"Text21", CheckStaticVerticalPosition, u"", nullptr, u""},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(std::string(c.box) + " " + typed.toStdString());
        const FieldCheck check = c.check(typed);
        // A row is accepted exactly when it names no message. An empty box and fractions such as
        // 60000.4 or 620.4 pass while typing, but 860.6 is over the offset limit.
        EXPECT_EQ(check.accepted, c.message == nullptr);
        EXPECT_EQ(check.correctedText, QString::fromUtf16(c.left));
        if (c.message != nullptr) {
            EXPECT_EQ(check.message, QString::fromUtf16(c.message));
            EXPECT_EQ(check.title, QStringLiteral("错误"));
            EXPECT_EQ(check.icon, Operator::Icon::Error);
        }
    }
}

// All three boxes are read at once, as a send reads them. The result is either every value,
// rounded to a whole number, or the first refusal met.
TEST(CaptionFields, ValuesWhenSent) {
    const struct {
        const char16_t* offset;
        const char16_t* position;
        const char16_t* time;
        const char16_t* refusal;  // nullptr: read
        int x, y, t;
    } cases[] = {
        {u"5", u"150", u"0", nullptr, 5, 150, 0},
        // An empty display time is sent as 0; fractions are rounded.
        {u"860", u"620", u"", nullptr, 860, 620, 0},
        {u"4.6", u"0", u"29.5", nullptr, 5, 0, 30},
        {u"5", u"150", u"-1", kTimeNotANumber, 0, 0, 0},
        {u"-1", u"150", u"0", kLimit, 0, 0, 0},
        {u"", u"150", u"0", kNotANumber, 0, 0, 0},
        {u"5", u"-3", u"0", kPosition, 0, 0, 0},
        {u"5", u"", u"0", kNotANumber, 0, 0, 0},
        // The display time is read first.
        {u"abc", u"150", u"abc", kTimeNotANumber, 0, 0, 0},
    };
    for (const auto& c : cases) {
        StaticCaptionFieldTexts texts;
        texts.horizontalOffsetText = QString::fromUtf16(c.offset);
        texts.verticalPositionText = QString::fromUtf16(c.position);
        texts.displayTimeText = QString::fromUtf16(c.time);
        SCOPED_TRACE((texts.horizontalOffsetText + u'/' + texts.verticalPositionText + u'/' +
                      texts.displayTimeText)
                         .toStdString());
        // This read is stricter than the per-change checks. An empty offset or position, and a
        // negative offset (−5 passes while typing), are refused here. Only the display time lets
        // an empty box through, as 0.
        const FieldsRead<StaticCaptionFieldValues> read = ReadStaticCaptionFields(texts);
        // Halves round up: 4.6 is sent as 5 and 29.5 as 30.
        if (c.refusal == nullptr) {
            ASSERT_TRUE(read.values);
            EXPECT_EQ(read.values->horizontalOffset, c.x);
            EXPECT_EQ(read.values->verticalPosition, c.y);
            EXPECT_EQ(read.values->displayTime, c.t);
        } else {
            ASSERT_TRUE(read.refusal);
            EXPECT_EQ(read.refusal->text, QString::fromUtf16(c.refusal));
            EXPECT_EQ(read.refusal->title, QStringLiteral("错误"));
        }
    }
    // The single-box reader for the display time refuses 60001, one past the limit, with the same
    // message as the 70000 row.
    EXPECT_EQ(CaptionDisplayTimeForUse(QStringLiteral("60001")).message,
              QString::fromUtf16(kTimeTooLong));
}

}  // namespace
}  // namespace zimu
