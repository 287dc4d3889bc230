/*
 * Tests the two kinds of checks on the number fields. One runs while the operator types: it
 * accepts or refuses the text and says what the field should hold afterwards. The other reads the
 * field at the moment of use and yields a whole number or a message. The same text can pass the
 * first and fail the second, as with an empty field, a lone sign or "--5". Upper limits are
 * compared against the typed number before rounding, and the rounded value is what gets used.
 */
#include <gtest/gtest.h>

#include "fields/number_fields.h"

namespace zimu {
namespace {

// One typing check: the entered text, whether it is accepted, the message shown and the text the
// field holds after the check, compared with correctedText.
struct CheckCase {
    QString typed;
    bool accepted;
    QString message;
    QString fieldAfter;
};

// Runs each case through the given check; title and icon are compared only for refusals, which
// always use the error box.
void ExpectChecks(FieldCheck (*check)(const QString&), const std::vector<CheckCase>& cases) {
    for (const CheckCase& c : cases) {
        const FieldCheck result = check(c.typed);
        const std::string typed = c.typed.toStdString();
        EXPECT_EQ(result.accepted, c.accepted) << typed;
        EXPECT_EQ(result.message, c.message) << typed;
        EXPECT_EQ(result.correctedText, c.fieldAfter) << typed;
        if (!c.accepted) {
            EXPECT_EQ(result.title, QStringLiteral("错误")) << typed;
            EXPECT_EQ(result.icon, Operator::Icon::Error) << typed;
        }
    }
}

TEST(FieldChecksTest, GrayAdjust) {
    const QString notNumber = QStringLiteral("输入应为-650～650之间的十进制数字");
    const QString outOfRange = QStringLiteral("数值应在-650～650之间");
    // The gray adjust accepts partial entries such as an empty field or a lone sign. It refuses
    // text that is not a number or lies outside -650 to 650 inclusive, and empties the field on
    // refusal.
    ExpectChecks(CheckGrayAdjust, {
                                      {"", true, "", ""},
                                      {"-", true, "", "-"},
                                      {"+", true, "", "+"},
                                      {"50", true, "", "50"},
                                      {"-650", true, "", "-650"},
                                      {"650", true, "", "650"},
                                      {"-1.5", true, "", "-1.5"},
                                      {"--5", true, "", "--5"},  // sign before a valid number
                                      {"abc", false, notNumber, ""},
                                      {"5-", false, notNumber, ""},
                                      {"-x", false, notNumber, ""},
                                      {"700", false, outOfRange, ""},
                                      {"-651", false, outOfRange, ""},
                                  });
}

TEST(FieldChecksTest, HorizontalOffset) {
    // A value above 860 is refused and the field reset to 860; text that is not a number,
    // including a lone "-", resets it to 80. A negative value passes here and is refused only at
    // use.
    ExpectChecks(CheckHorizontalOffset, {
                                            {"", true, "", ""},
                                            {"1", true, "", "1"},
                                            {"860", true, "", "860"},
                                            {"900", false, "超过极限值", "860"},
                                            {"861", false, "超过极限值", "860"},
                                            {"x", false, "输入应为数字", "80"},
                                            {"-", false, "输入应为数字", "80"},
                                            // The typed number meets the limit, unrounded.
                                            {"860.4", false, "超过极限值", "860"},
                                            {"859.6", true, "", "859.6"},
                                            {"-3", true, "", "-3"},
                                        });
}

TEST(FieldChecksTest, VerticalPosition) {
    const QString palNtsc =
        QStringLiteral("Pal制式取值范围最大值为620，Ntsc制式取值范围最大值为520");
    // Every refusal resets the field to 70, whether the number exceeds 620 or does not parse.
    ExpectChecks(CheckVerticalPosition, {
                                            {"470", true, "", "470"},
                                            {"620", true, "", "620"},
                                            {"621", false, palNtsc, "70"},
                                            {"a1", false, "输入应为数字", "70"},
                                            {"620.2", false, palNtsc, "70"},
                                            {"619.5", true, "", "619.5"},
                                        });
}

TEST(FieldChecksTest, HeightLimit) {
    // Both a value over 550 and text that is not a number reset the field to 550.
    ExpectChecks(CheckHeightLimit, {
                                       {"550", true, "", "550"},
                                       {"100", true, "", "100"},
                                       {"551", false, "超过极限值", "550"},
                                       {"5 5", false, "输入应为数字", "550"},
                                       {"550.3", false, "超过极限值", "550"},
                                       {"549.9", true, "", "549.9"},
                                   });
}

TEST(FieldChecksTest, DotSizeLimitIsOnTheAreaOfOneCharacter) {
    const QString tooBig =
        QStringLiteral("字符原形最大点阵不能超过512*512，最大像素不能超过265216");
    // The limit is on the square of the typed size: 515 × 515 = 265225 exceeds 265216. A negative
    // size squares to the same area, so -515 is refused the same way; every refusal resets the
    // field to 32.
    ExpectChecks(CheckDotSize, {
                                   {"", true, "", ""},
                                   {"32", true, "", "32"},
                                   {"514", true, "", "514"},  // 264,196 dots
                                   {"515", false, tooBig, "32"},
                                   {"abc", false, "输入应为数字", "32"},
                                   // 514.991 x 514.991 is still within 265216; 514.9913 is not.
                                   {"514.991", true, "", "514.991"},
                                   {"514.9913", false, tooBig, "32"},
                                   {"-515", false, tooBig, "32"},
                               });
}

// One use-time reading: the reader to call, the typed text, the whole number expected (empty when
// refused) and the message expected.
struct UseCase {
    FieldValue (*read)(const QString&);
    QString typed;
    std::optional<int> value;
    QString message;
};

// Fractional cases trace the order of checks. 514.9 squares to 265122.01, within the limit, and
// only then rounds to 515. For dot size and height, 0.5 rounds half to even to 0 and is refused,
// while 1.5 becomes 2; -649.5 becomes -650. For offset and position, a typed -0.4 or -0.2 is
// refused even though it would round to 0.
TEST(FieldChecksTest, ValuesAtTheMomentOfUse) {
    const QString pal = QStringLiteral("Pal制式取值范围最大值为620，Ntsc制式取值范围最大值为520");
    // An empty or sign-only gray adjust reads as 0, but an empty offset, position or height is not
    // a number. "--5" passes while typing yet fails here. The offset accepts 0 but not -3; height
    // and dot size refuse 0; position refuses -1.
    const UseCase cases[] = {
        {GrayAdjustForUse, "", 0, ""},
        {GrayAdjustForUse, "-", 0, ""},
        {GrayAdjustForUse, "-650", -650, ""},
        {GrayAdjustForUse, "abc", std::nullopt, "输入应为-650～650之间的十进制数字"},
        {GrayAdjustForUse, "--5", std::nullopt, "输入应为-650～650之间的十进制数字"},
        {GrayAdjustForUse, "651", std::nullopt, "数值应在-650～650之间"},
        {HorizontalOffsetForUse, "1", 1, ""},
        {HorizontalOffsetForUse, "0", 0, ""},
        {HorizontalOffsetForUse, "", std::nullopt, "输入应为数字"},
        {HorizontalOffsetForUse, "-3", std::nullopt, "超过极限值"},
        {VerticalPositionForUse, "470", 470, ""},
        {VerticalPositionForUse, "-1", std::nullopt, pal},
        {VerticalPositionForUse, "", std::nullopt, "输入应为数字"},
        {HeightLimitForUse, "550", 550, ""},
        {HeightLimitForUse, "0", std::nullopt, "超过极限值"},
        {HeightLimitForUse, "", std::nullopt, "输入应为数字"},
        {DotSizeForUse, "514", 514, ""},
        {DotSizeForUse, "32.4", 32, ""},
        {DotSizeForUse, "0", std::nullopt, "超过极限值"},
        {DotSizeForUse, "-5", std::nullopt, "超过极限值"},
        {DotSizeForUse, "515", std::nullopt,
         "字符原形最大点阵不能超过512*512，最大像素不能超过265216"},
        // At the limits with fractions: the typed number meets the upper limits, the
        // rounded one the lower limits of the dot size and the height (halves to even).
        {DotSizeForUse, "514.9", 515, ""},  // the area of 514.9 passes
        {DotSizeForUse, "514.9913", std::nullopt,
         "字符原形最大点阵不能超过512*512，最大像素不能超过265216"},
        {DotSizeForUse, "0.6", 1, ""},
        {DotSizeForUse, "0.5", std::nullopt, "超过极限值"},
        {HorizontalOffsetForUse, "860.4", std::nullopt, "超过极限值"},
        {HorizontalOffsetForUse, "859.6", 860, ""},
        {HorizontalOffsetForUse, "-0.4", std::nullopt, "超过极限值"},
        {HorizontalOffsetForUse, "0.4", 0, ""},
        {VerticalPositionForUse, "620.4", std::nullopt, pal},
        {VerticalPositionForUse, "619.5", 620, ""},
        {VerticalPositionForUse, "-0.2", std::nullopt, pal},
        {HeightLimitForUse, "550.4", std::nullopt, "超过极限值"},
        {HeightLimitForUse, "549.5", 550, ""},
        {HeightLimitForUse, "0.6", 1, ""},
        {HeightLimitForUse, "0.5", std::nullopt, "超过极限值"},
        {HeightLimitForUse, "1.5", 2, ""},
        {GrayAdjustForUse, "650.4", std::nullopt, "数值应在-650～650之间"},
        {GrayAdjustForUse, "-649.5", -650, ""},
    };
    // Both value and message are compared, so a refusal must give no value and an accepted reading
    // an empty message.
    for (const UseCase& c : cases) {
        const FieldValue value = c.read(c.typed);
        EXPECT_EQ(value.value, c.value) << c.typed.toStdString();
        EXPECT_EQ(value.message, c.message) << c.typed.toStdString();
    }
}

}  // namespace
}  // namespace zimu
