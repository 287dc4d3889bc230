/*
 * Declares the options of the picture and character commands and reads parsed CommandArgs back
 * into the download panels' values. Each Read function runs an OptionReader over the options in a
 * fixed order, so the first bad option in that order is the one reported; options not given keep
 * the panel's defaults. ReadCharsOptions also resolves the font family against the installed
 * families once every other option has passed.
 */
#include "cli/panel_options.h"

#include <QStringList>

#include "cli/option_reader.h"
#include "cli/screen_option.h"
#include "fields/download_fields.h"
#include "fields/number_fields.h"
#include "graphics/font_families.h"

namespace zimu::cli {

namespace {

// The same name constants feed both the option tables and the readers, so the two agree on every
// spelling.
const QString kX = QStringLiteral("--x");
const QString kY = QStringLiteral("--y");
const QString kGray = QStringLiteral("--gray");
const QString kColour = QStringLiteral("--colour");
const QString kPreview = QStringLiteral("--preview");
const QString kHeightLimit = QStringLiteral("--height-limit");
const QString kBackground = QStringLiteral("--background");
const QString kDotSize = QStringLiteral("--dot-size");
const QString kSpacing = QStringLiteral("--spacing");
const QString kShift = QStringLiteral("--shift");
const QString kHeightIncrease = QStringLiteral("--height-increase");
const QString kBold = QStringLiteral("--bold");
const QString kVertical = QStringLiteral("--vertical");
const QString kFont = QStringLiteral("--font");
const QString kTime = QStringLiteral("--time");
const QString kMode = QStringLiteral("--mode");

QString PreviewPathOf(const CommandArgs& args) {
    // Read straight from the arguments, outside the reader, so the path gets no check here; it is
    // empty when --preview is absent.
    return args.has(kPreview) ? args.value(kPreview) : QString();
}

const CommandOption kXOption{kX, QStringLiteral("X"),
                             QStringLiteral("\"水平偏移\": dots from the left, 0-860 (default 1)")};
const CommandOption kYOption{
    kY, QStringLiteral("Y"),
    QStringLiteral("\"垂直位移\": lines from the top, 0-620 (default 470)")};
const CommandOption kGrayOption{kGray, QStringLiteral("T"),
                                QStringLiteral("\"灰度调整\": -650 to 650 (default 50)")};
const CommandOption kColourOption{
    kColour, QStringLiteral("C"),
    QStringLiteral("\"图片黑/白\": white|black or 0|1 (default black)")};
const CommandOption kPreviewOption{
    kPreview, QStringLiteral("PNG"),
    QStringLiteral("write the packed dots as the device shows them; send nothing")};

}  // namespace

std::vector<CommandOption> PictureCommandOptions() {
    // The order here is the order of the help table and of the usage line.
    return {{kHeightLimit, QStringLiteral("N"),
             QStringLiteral("\"图片限制高度\": fit to at most N lines, 1-550 (default 550)")},
            kXOption,
            kYOption,
            kGrayOption,
            kColourOption,
            kPreviewOption,
            ScreenCommandOption()};
}

std::vector<CommandOption> CharsCommandOptions() {
    return {
        kXOption,
        kYOption,
        kGrayOption,
        kColourOption,
        {kBackground, QStringLiteral("K"),
         QStringLiteral("0-7: 0 \"⒈灰透明背景A\" ... 3 \"⒋灰透明背景D\", 4 \"⒌黑背景覆盖\",\n"
                        "5 \"⒍灰背景覆盖\", 6 \"⒎无背景全透明\" (default), 7 \"⒏背景白色\"")},
        {kFont, QStringLiteral("FAMILY"),
         QStringLiteral("\"字体\": an installed font family (default: the first of the list)")},
        {kDotSize, QStringLiteral("S"),
         QStringLiteral("\"字符点阵\": em height in dots (default 32; S x S at most 265216)")},
        {kSpacing, QStringLiteral("G"),
         QStringLiteral("\"行距\": blank rows between lines, 0-16 (default 5)")},
        {kShift, QStringLiteral("V"),
         QStringLiteral(
             "\"字符垂直调整\": rows down (V > 0) or up (V < 0), -60 to 60 (default 0)")},
        {kHeightIncrease, QStringLiteral("H"),
         QStringLiteral("\"增高\": glyphs stretched by H rows, 0-60 (default 0)")},
        {kBold, QStringLiteral("on|off"), QStringLiteral("\"粗体\" (default on)")},
        {kVertical, QString(),
         QStringLiteral("\"文字纵排\": vertical writing, columns from right to left")},
        {kTime, QStringLiteral("S"),
         QStringLiteral("\"显示时间\": display time in seconds, 0-60000 (default 0)")},
        {kMode, QStringLiteral("4|5"),
         QStringLiteral("send mode: 4 \"静止临时图文\", 5 \"静止开机图文\" (default: 4 when the\n"
                        "window last closed in mode 4, else 5)")},
        kPreviewOption,
        ScreenCommandOption(),
    };
}

PictureOptions ReadPictureOptions(const CommandArgs& args) {
    PictureOptions options;
    PicturePanel& panel = options.panel;
    OptionReader reader(args);
    // Texts go into the panel unconverted; each check only decides whether a text is accepted.
    reader.field(kHeightLimit, CheckHeightLimit, panel.heightLimitText);
    reader.field(kX, CheckHorizontalOffset, panel.horizontalOffsetText);
    reader.field(kY, CheckVerticalPosition, panel.verticalPositionText);
    reader.field(kGray, CheckGrayAdjust, panel.grayAdjustText);
    reader.choice(kColour, {QStringLiteral("white"), QStringLiteral("black")}, panel.colourIndex);
    options.previewPath = PreviewPathOf(args);
    options.error = reader.error();
    return options;
}

CharsOptions ReadCharsOptions(const CommandArgs& args) {
    CharsOptions options;
    CharacterFieldTexts& fields = options.fields;
    CharacterDownload& panel = options.download;
    OptionReader reader(args);
    reader.field(kX, CheckHorizontalOffset, fields.horizontalOffsetText);
    reader.field(kY, CheckVerticalPosition, fields.verticalPositionText);
    // The gray adjust is the picture download's; the option is checked like the field.
    QString grayAdjustText = QStringLiteral("50");
    // Only a refusal matters here: the checked text goes into this local and is dropped
    // afterwards.
    reader.field(kGray, CheckGrayAdjust, grayAdjustText);
    reader.choice(kColour, {QStringLiteral("white"), QStringLiteral("black")}, panel.colourIndex);
    // Background, spacing, shift and height increase are plain ranges; for example, "--spacing 17"
    // gives "--spacing needs a whole number from 0 to 16".
    reader.number(kBackground, 0, 7, panel.backgroundIndex);
    reader.field(kDotSize, CheckDotSize, fields.dotSizeText);
    reader.number(kSpacing, 0, 16, panel.glyphs.lineSpacing);
    reader.number(kShift, -60, 60, panel.glyphs.verticalShift);
    reader.number(kHeightIncrease, 0, 60, panel.glyphs.heightIncrease);
    // The current default seeds the choice, so an absent --bold keeps it. "on" or "1" gives 1, and
    // "off" or "0" gives 0.
    int bold = panel.glyphs.bold ? 1 : 0;
    reader.choice(kBold, {QStringLiteral("off"), QStringLiteral("on")}, bold);
    panel.glyphs.bold = bold == 1;
    // This is a flag, so its presence alone turns vertical writing on, and "--vertical=x" is
    // refused earlier by ParseCommandArgs.
    panel.glyphs.verticalWriting = args.has(kVertical);
    reader.field(kTime, CheckDisplayTime, fields.displayTimeText);
    // Bounded by the two static send-mode constants, the only modes this command offers.
    reader.number(kMode, kSendModeStaticTemporary, kSendModeStaticBoot, panel.sendMode);
    // Set whether or not the value was accepted, so the caller can tell an explicit mode from the
    // default.
    options.modeGiven = args.has(kMode);
    options.previewPath = PreviewPathOf(args);
    options.error = reader.error();
    // Returning here means the installed fonts are not listed when another option is already
    // wrong.
    if (!options.error.isEmpty()) {
        return options;
    }

    const QStringList families = SystemFontFamilies();
    // Without --font the first installed family is used. An empty list gives an empty family,
    // since value(0) then returns an empty string.
    if (!args.has(kFont)) {
        // The window selects the first entry of its font list at start-up.
        panel.glyphs.fontFamily = families.value(0);
    } else {
        const QString wanted = args.value(kFont);
        for (const QString& family : families) {
            // Compared without regard to case, and the system's spelling is stored. The loop does
            // not stop at a match, so among families that differ only in case the last one is
            // kept.
            if (family.compare(wanted, Qt::CaseInsensitive) == 0) {
                panel.glyphs.fontFamily = family;
            }
        }
        // When nothing has set a family, the error names the requested one and points to fc-list
        // for the installed ones.
        if (panel.glyphs.fontFamily.isEmpty()) {
            options.error = QStringLiteral("--font %1: no such font family here (fc-list : family)")
                                .arg(wanted);
        }
    }
    return options;
}

}  // namespace zimu::cli
