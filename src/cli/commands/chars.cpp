#include "cli/command_support.h"
#include "cli/command_table.h"
#include "cli/console.h"
#include "cli/download_status.h"
#include "cli/exit_status.h"
#include "cli/panel_options.h"
#include "cli/session.h"
#include "cli/target_option.h"
#include "devices/address_book.h"
#include "graphics/download_fields.h"
#include "graphics/download_preparation.h"
#include "graphics/preview.h"

namespace zimu::cli {

namespace {

// Lines of the caption as the caption box holds them: CR LF between them.
QString captionText(const QStringList& words) {
    QString text = words.join(QLatin1Char(' '));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

int writePreview(Session& session, const CharsOptions& options) {
    const CharacterPanel& panel = options.panel;
    const FieldValue dotSize = DotSizeForUse(panel.dotSizeText);
    if (!dotSize.value) {
        session.op().message(dotSize.message, QStringLiteral("错误"), Operator::Icon::Error);
        return kExitBadUsage;
    }
    GlyphSettings glyphs = panel.glyphs;
    glyphs.dotSize = *dotSize.value;
    DrawingSurface surface;
    const PreparedCharacters prepared = PrepareCharacters(surface, glyphs, panel.captionText);
    if (prepared.refusal) {
        session.op().message(prepared.refusal->text, prepared.refusal->title,
                             prepared.refusal->icon);
        return kExitBadUsage;
    }
    return savePreview(PreviewImage(prepared.dots, CharacterPreviewColours(panel.colourIndex,
                                                                           panel.backgroundIndex)),
                       options.previewPath);
}

int runChars(Session& session, const CommandArgs& args) {
    CharsOptions options = readCharsOptions(args);
    if (!options.error.isEmpty()) {
        return badUsage(charsCommand(), options.error);
    }
    options.panel.captionText = captionText(args.positionals);
    if (!options.previewPath.isEmpty()) {
        return writePreview(session, options);
    }
    const AddressBook book = AddressBook::load(session.folder());
    const TargetSet targets = sessionTargets(session, book);
    DrawingSurface surface;
    const DownloadResult result =
        DownloadCharacters(session.link(), session.op(), surface, targets, options.panel);
    return reportDownload(result);
}

}  // namespace

Command charsCommand() {
    Command c;
    c.name = QStringLiteral("chars");
    c.usage = QStringLiteral("chars TEXT [--preview PNG] [panel options]");
    c.summary = QStringLiteral("draw a caption as a picture and download it (\"<< 字符下载\")");
    c.help = QStringLiteral(
                 "Draws TEXT (lines separated by line breaks) in the chosen font and glyph\n"
                 "settings, packs every pixel that is not pure white as a dot and downloads\n"
                 "it to the targets (--target, default the stored choice) as a static graphic\n"
                 "of the send mode, with the display time. No answer is awaited; then\n"
                 "\"操作完成\" (2 s) and the delivery check of each single or queued target,\n"
                 "whose failed addresses are printed.\n\nOptions:\n") +
             charsOptionsHelp() +
             QStringLiteral(
                 "\n\nExit status: 0 sent (and delivered, when checked), 1 a line failure or\n"
                 "failed deliveries, 2 bad options, a field that cannot be sent, a caption\n"
                 "beyond the limits, or an empty queue.");
    c.options = charsOptions();
    c.minPositionals = 1;
    c.maxPositionals = -1;
    c.needsFonts = true;
    c.run = runChars;
    return c;
}

}  // namespace zimu::cli
