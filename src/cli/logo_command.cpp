/*
 * Reads, checks and runs the `qr` and `logo` commands. LogoCommandOptions declares their options
 * and help. ReadLogoOptions collects the given texts into LogoOptions, checking numeric fields and
 * list choices and keeping the first error. RunLogoDownload turns the texts into values through
 * ReadQrLogoFields, then takes one of two paths. With --preview or --screen it writes files
 * through WritePreview and sends nothing. Otherwise it resolves the session's targets from the
 * address book, runs DownloadLogo and reports the result with the line DoneLine builds.
 */
#include "cli/logo_command.h"

#include <QTemporaryDir>

#include "cli/caption_command.h"
#include "cli/console.h"
#include "cli/download_status.h"
#include "cli/exit_status.h"
#include "cli/list_choice.h"
#include "cli/option_reader.h"
#include "cli/screen_option.h"
#include "cli/session.h"
#include "cli/target_option.h"
#include "devices/address_book.h"
#include "fields/download_fields.h"
#include "fields/list_entries.h"
#include "graphics/font_families.h"
#include "graphics/qr_picture.h"
#include "graphics/qr_title_lines.h"
#include "send_screens/send_screens.h"

namespace zimu::cli {

namespace {

// The same names serve the declarations in LogoCommandOptions and the lookups in ReadLogoOptions,
// so help and parsing cannot drift apart.
const QString kX = QStringLiteral("--x");
const QString kY = QStringLiteral("--y");
const QString kHeight = QStringLiteral("--height");
const QString kGray = QStringLiteral("--gray");
const QString kTime = QStringLiteral("--time");
const QString kEvery = QStringLiteral("--every");
const QString kShow = QStringLiteral("--show");
const QString kTitle = QStringLiteral("--title");
const QString kTextSize = QStringLiteral("--text-size");
const QString kFont = QStringLiteral("--font");
const QString kBackground = QStringLiteral("--background");
const QString kBrightness = QStringLiteral("--brightness");
const QString kPreview = QStringLiteral("--preview");

// A case-insensitive exact match against the installed families. The list's own spelling is
// returned, not the one typed. When nothing matches, error is set and an empty family is returned.
QString FontFamilyFor(const CommandArgs& args, QString& error) {
    const QStringList families = SystemFontFamilies();
    if (!args.has(kFont)) {
        return DefaultFontFamily(families);  // the entry the window selects at start-up
    }
    const QString wanted = args.value(kFont);
    for (const QString& family : families) {
        if (family.compare(wanted, Qt::CaseInsensitive) == 0) {
            return family;
        }
    }
    error = QStringLiteral("--font %1: no such font family here (fc-list : family)").arg(wanted);
    return QString();
}

// "QR code (二维码或台标) sent to address 0: 96 x 128 dots at x 720, y 470, every 0 s
// for 20 s"; a logo names its file and look.
QString DoneLine(const LogoDownload& download, const QString& pictureFile,
                 const DownloadResult& result, const TargetSet& targets) {
    const QrLogoValues& v = download.values;
    // A QR code names no file and has no look part. A logo adds its background and brightness
    // entries; QStringList::value gives empty text for an index outside the list.
    const QString what =
        download.makesQrCode() ? QStringLiteral("QR code") : QStringLiteral("logo ") + pictureFile;
    const QString look = download.makesQrCode()
                             ? QString()
                             : QStringLiteral(", background \"%1\", brightness \"%2\"")
                                   .arg(BackgroundNames().value(v.backgroundIndex),
                                        BrightnessNames().value(v.brightnessIndex));
    return QStringLiteral("%1 (%2) sent to %3: %4%5, every %6 s for %7 s")
               .arg(what, SendModeName(download.sendMode), TargetsDescription(targets),
                    DotsAndPlacement(result.dots, v.placement), look,
                    QString::number(v.intervalSeconds), QString::number(v.showSeconds)) +
           DisplayTimeNote(v.displayTime);
}

// Packs the picture without sending and writes the preview PNG, the screen file, or both; returns
// the exit status of the last write.
int WritePreview(const LogoDownload& download, const LogoOptions& options,
                 const QString& pictureFile, Session& session) {
    // The preview leaves the program folder's "EWM.bmp" as it is.
    QTemporaryDir scratch;
    LogoDownload preview = download;
    // The QR picture is drawn into a scratch folder that is removed when the function returns, so
    // a preview leaves the program folder's copy as it is.
    preview.qrPicturePath = scratch.filePath(QString::fromUtf16(kQrPictureFile));
    DrawingSurface surface;
    const PreparedLogo prepared = PrepareLogo(surface, preview, pictureFile);
    if (prepared.refusal) {
        // A refusal from packing is shown as any other notice and counts as a refused input.
        prepared.refusal->show(session.op());
        return kExitBadUsage;
    }
    if (!options.previewPath.isEmpty()) {
        // A QR code has no background or brightness choice, so its preview uses entries 7 and 4,
        // the logo defaults the help names.
        const PreviewColours colours = download.makesQrCode()
                                           ? LogoPreviewColours(7, 4)
                                           : LogoPreviewColours(download.values.backgroundIndex,
                                                                download.values.brightnessIndex);
        const int status = SavePreview(PreviewImage(prepared.dots, colours), options.previewPath);
        // A failing preview stops here, so no screen file is written after it. With no --screen,
        // the preview's status is the result.
        if (status != kExitOk || options.screenPath.isEmpty()) {
            return status;
        }
    }
    // Reached only with a --screen path: WritePreview runs only when one of the two paths is
    // given, and with --preview alone it returned above.
    return SaveScreen(LogoSendScreen(prepared.dots, download), options.screenPath);
}

}  // namespace

std::vector<CommandOption> LogoCommandOptions(bool qrCode) {
    std::vector<CommandOption> options = {
        {kHeight, QStringLiteral("H"),
         QStringLiteral("\"图片高度\": the picture's height limit in dots (default 96; H x H\n"
                        "below 96257, so at most 310)")},
        {kGray, QStringLiteral("G"),
         QStringLiteral("\"灰度阀值\": -650 to 650 (default 650; '' counts as 0)")},
        {kX, QStringLiteral("X"),
         QStringLiteral("\"水平偏移\": dots from the left, 0-860 (default 720)")},
        {kY, QStringLiteral("Y"),
         QStringLiteral("\"垂直偏移\": lines from the top, 0-620 (default 470)")},
        {kTime, QStringLiteral("S"),
         QStringLiteral("\"显示时间\": display time in seconds, 0-60000 (default 0: no limit)")},
        {kEvery, QStringLiteral("N"),
         QStringLiteral("\"隔\" N \"秒显示\": seconds between showings, 0-65535 (default 0)")},
        {kShow, QStringLiteral("M"),
         qrCode ? QStringLiteral("M \"秒二维码\": seconds the QR code shows, 0-65535 (default 20)")
                : QStringLiteral("M \"秒二维码\": seconds the logo shows, 0-65535 (default 20)")}};
    // Title, text size, font and --file exist only for `qr`, background and brightness only for
    // `logo`. --preview and the screen option close both lists.
    if (qrCode) {
        options.insert(
            options.end(),
            {{kTitle, QStringLiteral("T"),
              QStringLiteral(
                  "\"二维码图片上方添加的文字\" (default \"扫描服务指南\"; '' for none)")},
             {kTextSize, QStringLiteral("N"),
              QStringLiteral("\"文字大小\": the title's size in dots, 1-650 (default 16)")},
             {kFont, QStringLiteral("FAMILY"),
              QStringLiteral(
                  "\"字体\": the title's font family (default as the window's: \"汉仪旗黑-55S\"\n"
                  "where installed, else WenQuanYi Zen Hei, else the list's first)")},
             {QStringLiteral("--file"), QStringLiteral("PATH"),
              QStringLiteral("read the QR text from a file (UTF-8, else GBK), without its\n"
                             "final line break")}});
    } else {
        options.insert(options.end(),
                       {{kBackground, QStringLiteral("K"),
                         QStringLiteral("\"图片背景\": ") + ListEntriesHelp(BackgroundNames()) +
                             QStringLiteral(" (default 7)")},
                        {kBrightness, QStringLiteral("B"),
                         QStringLiteral("\"图片亮度\": ") + ListEntriesHelp(BrightnessNames()) +
                             QStringLiteral(" (default 4)")}});
    }
    options.push_back({kPreview, QStringLiteral("PNG"),
                       QStringLiteral("write the packed dots as the device shows them; send "
                                      "nothing")});
    options.push_back(ScreenCommandOption());
    return options;
}

LogoOptions ReadLogoOptions(const CommandArgs& args, bool qrCode) {
    LogoOptions options;
    QrLogoPanelTexts& texts = options.texts;
    OptionReader reader(args);
    // OptionReader runs the window's checks on these six fields. Its error is the starting error,
    // so ReadListChoice below adds nothing once one of them failed.
    reader.field(kX, CheckLogoHorizontalOffset, texts.horizontalOffsetText);
    reader.field(kY, CheckLogoVerticalOffset, texts.verticalOffsetText);
    reader.field(kHeight, CheckQrPictureHeight, texts.pictureHeightText);
    reader.field(kGray, CheckQrGrayThreshold, texts.grayThresholdText);
    reader.field(kTime, CheckDisplayTime, texts.displayTimeText);
    reader.field(kTextSize, CheckQrTextSize, texts.textSizeText);
    options.error = reader.error();
    // --every, --show and --title are kept as given here; their texts are judged later, when
    // ReadQrLogoFields reads them in RunLogoDownload.
    if (args.has(kEvery)) {
        texts.intervalText = args.value(kEvery);
    }
    if (args.has(kShow)) {
        texts.showText = args.value(kShow);
    }
    if (args.has(kTitle)) {
        texts.titleText = args.value(kTitle);
    }
    ReadListChoice(args, kBackground, BackgroundNames(), texts.backgroundIndex, options.error);
    ReadListChoice(args, kBrightness, BrightnessNames(), texts.brightnessIndex, options.error);
    options.previewPath = args.has(kPreview) ? args.value(kPreview) : QString();
    options.screenPath = ScreenPathOf(args);
    // The font is looked up only for `qr` and only when no earlier error exists, so a bad --x is
    // reported rather than a missing font.
    if (qrCode && options.error.isEmpty()) {
        options.fontFamily = FontFamilyFor(args, options.error);
    }
    return options;
}

int RunLogoDownload(Session& session, LogoDownload download, const LogoOptions& options,
                    const QString& pictureFile) {
    const FieldsRead<QrLogoValues> read = ReadQrLogoFields(options.texts, download.makesQrCode());
    // A field that fails at sending time is shown as the window's refusal and gives 2.
    if (!read.values) {
        read.refusal->show(session.op());
        return kExitBadUsage;
    }
    download.values = *read.values;
    download.titleText = options.texts.titleText;
    if (download.makesQrCode()) {
        // The lines the window's title box would show, its word wrap included.
        download.titleLines = QrTitleLines(download.titleText);
    }
    download.fontFamily = options.fontFamily;
    // A real send draws the QR picture in the program folder; WritePreview swaps this path for a
    // scratch one.
    download.qrPicturePath = session.folder().path(QString::fromUtf16(kQrPictureFile));
    // Either output path means nothing is sent: no address book is loaded and the link is never
    // used.
    if (!options.previewPath.isEmpty() || !options.screenPath.isEmpty()) {
        return WritePreview(download, options, pictureFile, session);
    }
    const AddressBook book = AddressBook::load(session.folder());
    const TargetSet targets = SessionTargets(session, book);
    if (!pictureFile.isEmpty()) {
        // The file dialog's answer is the command's argument.
        session.op().setFilesToOpen({pictureFile});
    }
    DrawingSurface surface;
    const DownloadResult result =
        DownloadLogo(session.link(), session.op(), surface, targets, download);
    // ReportDownload prints the done line only when every target confirmed, and turns the outcome
    // into the exit status.
    return ReportDownload(result, DoneLine(download, pictureFile, result, targets));
}

}  // namespace zimu::cli
