// The QR/logo panel's checks on every change and its values at the moment of sending.
#include <gtest/gtest.h>

#include <functional>

#include "fields/qr_logo_fields.h"

namespace zimu {
namespace {

// One typed text for one per-change check. If the text is refused, after holds the text the field
// is reset to; if it is kept, after is the text itself.
struct CheckCase {
    FieldCheck (*check)(const QString&);
    QString typed;
    bool accepted;
    QString message;
    QString after;
};

TEST(QrLogoFieldChecks, MessagesAndResets) {
    const QString notNumber = QStringLiteral("输入应为数字");
    const QString limit = QStringLiteral("超过极限值");
    const QString height = QStringLiteral("字符原形最大点阵不能超过310*310，最大像素不能超过96256");
    const QString grayNotNumber = QStringLiteral("输入应为-650～650之间的十进制数字");
    const QString grayRange = QStringLiteral("数值应在-650～650之间");
    // Refusals reset each field to its own value: "861" becomes "800" for the horizontal offset,
    // while "x" becomes "3". An empty offset is accepted as typed. The gray checks accept a lone
    // "-" because more may still be typed, and clear the field on a refusal.
    const std::vector<CheckCase> cases = {
        {CheckLogoHorizontalOffset, "860", true, "", "860"},
        {CheckLogoHorizontalOffset, "861", false, limit, "800"},
        {CheckLogoHorizontalOffset, "x", false, notNumber, "3"},
        {CheckLogoHorizontalOffset, "", true, "", ""},
        {CheckLogoVerticalOffset, "620", true, "", "620"},
        {CheckLogoVerticalOffset, "621", false, limit, "500"},
        {CheckLogoVerticalOffset, "y", false, notNumber, "100"},
        {CheckQrPictureHeight, "310", true, "", "310"},
        {CheckQrPictureHeight, "311", false, height, "32"},
        {CheckQrPictureHeight, "abc", false, notNumber, "32"},
        {CheckQrGrayThreshold, "-", true, "", "-"},
        {CheckQrGrayThreshold, "651", false, grayRange, ""},
        {CheckQrGrayThreshold, "q", false, grayNotNumber, ""},
        {CheckQrTextSize, "-650", true, "", "-650"},
        {CheckQrTextSize, "700", false, grayRange, ""},
    };
    for (const CheckCase& c : cases) {
        const FieldCheck result = c.check(c.typed);
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(result.accepted, c.accepted);
        EXPECT_EQ(result.message, c.message);
        EXPECT_EQ(result.correctedText, c.after);
        // Only refusals are checked for the "错误" title and the error icon.
        if (!c.accepted) {
            EXPECT_EQ(result.title, QStringLiteral("错误"));
            EXPECT_EQ(result.icon, Operator::Icon::Error);
        }
    }
}

TEST(QrLogoFieldsForSending, DefaultsAreSentAsTyped) {
    // Untouched panel texts, with a title present, must give the panel's default values.
    const FieldsRead<QrLogoValues> read = ReadQrLogoFields(QrLogoPanelTexts{}, true);
    ASSERT_TRUE(read.values);
    EXPECT_EQ(read.values->placement, (PicturePlacement{720, 470}));
    EXPECT_EQ(read.values->pictureHeight, 96);
    EXPECT_EQ(read.values->grayThreshold, 650);
    EXPECT_EQ(read.values->textSize, 16);
    EXPECT_EQ(read.values->intervalSeconds, 0);
    EXPECT_EQ(read.values->showSeconds, 20);
    EXPECT_EQ(read.values->displayTime, 0);
}

// As the picture panel's "灰度调整": nothing typed (or a lone sign) is the threshold 0,
// anything else the number as typed.
TEST(QrLogoFieldsForSending, GrayThresholdEmptyCountsAsZero) {
    const struct {
        const char* typed;
        double sent;
    } cases[] = {{"", 0}, {"-", 0}, {"+", 0}, {"0", 0}, {"-650", -650}, {"12.5", 12.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The threshold comes out the same with and without a title, and "12.5" is kept as a
        // fraction, not rounded.
        for (const bool withTitle : {true, false}) {
            QrLogoPanelTexts texts;
            texts.grayThresholdText = QString::fromUtf8(c.typed);
            const FieldsRead<QrLogoValues> read = ReadQrLogoFields(texts, withTitle);
            ASSERT_TRUE(read.values);
            EXPECT_EQ(read.values->grayThreshold, c.sent);
        }
    }
}

TEST(QrLogoFieldsForSending, EveryFieldThatCannotBeSentStopsWithItsMessage) {
    struct Case {
        std::function<void(QrLogoPanelTexts&)> edit;
        bool withTitle;
        QString message;  // empty: accepted
    };
    const QString timing = QStringLiteral("输入应为0～65535之间的整数");
    // Each case changes one field of the default texts, so the refusal belongs to that field
    // alone. With a title, an empty text size gets the gray threshold's message. The timing fields
    // take whole numbers from 0 up to 65535 and refuse 65536, -1 and 1.5.
    const std::vector<Case> cases = {
        {[](auto& t) { t.horizontalOffsetText = ""; }, true, "输入应为数字"},
        {[](auto& t) { t.horizontalOffsetText = "-1"; }, true, "超过极限值"},
        {[](auto& t) { t.verticalOffsetText = ""; }, true, "输入应为数字"},
        {[](auto& t) { t.verticalOffsetText = "-5"; }, true, "超过极限值"},
        {[](auto& t) { t.pictureHeightText = ""; }, true, "输入应为数字"},
        {[](auto& t) { t.pictureHeightText = "0"; }, true, "超过极限值"},
        {[](auto& t) { t.grayThresholdText = "q"; }, true, "输入应为-650～650之间的十进制数字"},
        {[](auto& t) { t.grayThresholdText = "--1"; }, false, "输入应为-650～650之间的十进制数字"},
        {[](auto& t) { t.grayThresholdText = "650.5"; }, true, "数值应在-650～650之间"},
        {[](auto& t) { t.textSizeText = "0"; }, true, "文字大小必须大于0"},
        {[](auto& t) { t.textSizeText = "-3"; }, true, "文字大小必须大于0"},
        {[](auto& t) { t.textSizeText = ""; }, true, "输入应为-650～650之间的十进制数字"},
        // Without a title (or for a logo) the text size is not used.
        {[](auto& t) {
             // An empty title makes the text size unused, so "0" passes even with withTitle set.
             t.textSizeText = "0";
             t.titleText = "";
         },
         true, ""},
        {[](auto& t) { t.textSizeText = ""; }, false, ""},
        {[](auto& t) { t.intervalText = ""; }, true, timing},
        {[](auto& t) { t.intervalText = "65536"; }, true, timing},
        {[](auto& t) { t.intervalText = "65535"; }, true, ""},
        {[](auto& t) { t.showText = "-1"; }, false, timing},
        {[](auto& t) { t.showText = "1.5"; }, false, timing},
        {[](auto& t) { t.displayTimeText = ""; }, false, "定时时间必须为十进制数"},
    };
    for (const Case& c : cases) {
        QrLogoPanelTexts texts;
        c.edit(texts);
        const FieldsRead<QrLogoValues> read = ReadQrLogoFields(texts, c.withTitle);
        SCOPED_TRACE(c.message.toStdString());
        // An empty message means the texts must give values. Any other message must come back as
        // the refusal's text, under the "错误" title.
        if (c.message.isEmpty()) {
            EXPECT_TRUE(read.values);
        } else {
            ASSERT_TRUE(read.refusal);
            EXPECT_EQ(read.refusal->text, c.message);
            EXPECT_EQ(read.refusal->title, QStringLiteral("错误"));
        }
    }
}

TEST(LogoPlacement, NumbersInRangeOnly) {
    // The upper limits here are the same 860 and 620 that the per-change checks accept.
    EXPECT_EQ(LogoPlacementFromFields("860", "620").values, (PicturePlacement{860, 620}));
    EXPECT_EQ(LogoPlacementFromFields("0", "0").values, (PicturePlacement{0, 0}));
    EXPECT_EQ(LogoPlacementFromFields("861", "0").refusal->text, QStringLiteral("超过极限值"));
    // When reading for sending, an empty offset is refused as not a number, though the per-change
    // check lets it stand.
    EXPECT_EQ(LogoPlacementFromFields("5", "").refusal->text, QStringLiteral("输入应为数字"));
}

}  // namespace
}  // namespace zimu
