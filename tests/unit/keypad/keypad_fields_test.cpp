// The keypad's number boxes: what each change leaves in the box and which message
// it shows, the values a key reads when it sends, and the style display.
#include <gtest/gtest.h>

#include "fields/keypad_fields.h"

namespace zimu {
namespace {

// Message texts shared by the typing checks and the reads made when a key sends.
const char16_t kNotANumber[] = u"输入应为数字";
const char16_t kLimit[] = u"超过极限值";

// Each row gives what the box keeps after a change. Text28 clamps anything above 255 to 255 and
// resets a non-number to 10. Text29 resets to 0 above 107 or on a non-number, and Text30 resets to
// 100 above 323 or on a non-number. Text31 clamps above 54 to 54 and resets a non-number to 10. In
// Text28, empty text and -3 pass while typing.
TEST(KeypadFields, ChecksOnEveryChange) {
    const struct {
        const char* box;
        FieldCheck (*check)(const QString&);
        const char16_t* typed;
        const char16_t* message;  // nullptr: accepted
        const char16_t* left;
    } cases[] = {
        {"Text28", CheckStepValue, u"300", kLimit, u"255"},
        {"Text28", CheckStepValue, u"256", kLimit, u"255"},
        {"Text28", CheckStepValue, u"255", nullptr, u"255"},
        {"Text28", CheckStepValue, u"x", kNotANumber, u"10"},
        {"Text28", CheckStepValue, u"", nullptr, u""},
        {"Text28", CheckStepValue, u"-3", nullptr, u"-3"},
        {"Text29", CheckOverlayPosition, u"108", kLimit, u"0"},
        {"Text29", CheckOverlayPosition, u"107", nullptr, u"107"},
        {"Text29", CheckOverlayPosition, u"a", kNotANumber, u"0"},
        {"Text30", CheckOverlayStartCode, u"324", kLimit, u"100"},
        {"Text30", CheckOverlayStartCode, u"323", nullptr, u"323"},
        {"Text30", CheckOverlayStartCode, u"1a", kNotANumber, u"100"},
        {"Text31", CheckOverlayCount, u"55", kLimit, u"54"},
        {"Text31", CheckOverlayCount, u"54", nullptr, u"54"},
        {"Text31", CheckOverlayCount, u"?", kNotANumber, u"10"},
    };
    for (const auto& c : cases) {
        const FieldCheck check = c.check(QString::fromUtf16(c.typed));
        const QString what =
            QStringLiteral("%1 \"%2\"").arg(QLatin1String(c.box), QString::fromUtf16(c.typed));
        EXPECT_EQ(check.accepted, c.message == nullptr) << what.toStdString();
        EXPECT_EQ(check.message, c.message ? QString::fromUtf16(c.message) : QString())
            << what.toStdString();
        EXPECT_EQ(check.correctedText, QString::fromUtf16(c.left)) << what.toStdString();
        // Only refusals carry the error title.
        if (c.message) {
            EXPECT_EQ(check.title, QStringLiteral("错误"));
        }
    }
}

// At send time, empty text gives the number message, while -1 and 256 give the limit message, all
// with no value, even though a negative number passed while typing.
TEST(KeypadFields, ValuesWhenAKeySends) {
    const struct {
        FieldValue (*forUse)(const QString&);
        const char16_t* text;
        std::optional<int> value;
        const char16_t* message;
    } cases[] = {
        {StepValueForUse, u"15", 15, u""},
        {StepValueForUse, u"", std::nullopt, kNotANumber},
        {StepValueForUse, u"-1", std::nullopt, kLimit},
        {StepValueForUse, u"256", std::nullopt, kLimit},
        {OverlayPositionForUse, u"107", 107, u""},
        {OverlayStartCodeForUse, u"abc", std::nullopt, kNotANumber},
        {OverlayCountForUse, u"0", 0, u""},
    };
    for (const auto& c : cases) {
        const FieldValue v = c.forUse(QString::fromUtf16(c.text));
        EXPECT_EQ(v.value, c.value) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(v.message, QString::fromUtf16(c.message));
    }
}

TEST(KeypadFields, OverlayTestReadsTheFirstRefusal) {
    // With no box texts given, the defaults 1, 0 and 54 are read.
    const FieldsRead<OverlayTestValues> ok = ReadOverlayTestFields({});
    ASSERT_TRUE(ok.values);
    EXPECT_EQ(ok.values->position, 1);
    EXPECT_EQ(ok.values->startCode, 0);
    EXPECT_EQ(ok.values->count, 54);

    const FieldsRead<OverlayTestValues> empty =
        ReadOverlayTestFields({QStringLiteral("3"), QStringLiteral("300"), QString()});
    ASSERT_TRUE(empty.refusal);
    EXPECT_EQ(empty.refusal->text, QString::fromUtf16(kNotANumber));
    EXPECT_EQ(empty.refusal->title, QStringLiteral("错误"));
}

TEST(KeypadFields, StyleDisplay) {
    // Leading S characters are skipped, so SS3 gives 3; text that is not a number gives 0.
    EXPECT_EQ(StyleFromDisplay(QStringLiteral("S12")), 12);
    EXPECT_EQ(StyleFromDisplay(QStringLiteral("0")), 0);
    EXPECT_EQ(StyleFromDisplay(QStringLiteral("SS3")), 3);
    EXPECT_EQ(StyleFromDisplay(QStringLiteral("x")), 0);
    // StyleDisplayText prefixes S, which StyleFromDisplay strips again.
    EXPECT_EQ(StyleDisplayText(34), QStringLiteral("S34"));
}

}  // namespace
}  // namespace zimu
