// The display time and the offsets as the downloads read them.
#include <gtest/gtest.h>

#include "graphics/download_fields.h"

namespace zimu {
namespace {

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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const FieldValue value = DisplayTimeForUse(QString::fromLatin1(c.text));
        EXPECT_EQ(value.value, c.value);
        EXPECT_EQ(value.message, QString::fromUtf16(c.message));
    }
}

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
        const PlacementForUse read =
            PlacementFromFields(QString::fromLatin1(c.x), QString::fromLatin1(c.y));
        EXPECT_EQ(read.placement.has_value(), c.offset.has_value());
        if (read.placement) {
            EXPECT_EQ(read.placement->horizontalOffset, *c.offset);
            EXPECT_EQ(read.placement->verticalPosition, *c.position);
        } else {
            ASSERT_TRUE(read.refusal.has_value());
            EXPECT_EQ(read.refusal->text, QString::fromUtf16(c.message));
            EXPECT_EQ(read.refusal->title, QStringLiteral("错误"));
        }
    }
    EXPECT_EQ(GrayAdjustTextForSending(QString()), QStringLiteral("0"));
    EXPECT_EQ(GrayAdjustTextForSending(QStringLiteral("-")), QStringLiteral("-"));
}

}  // namespace
}  // namespace zimu
