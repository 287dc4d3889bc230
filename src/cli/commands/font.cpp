// `font`: the font-library tool from the command line: generate the library and
// its header, write the header again, download a library, show and clear its
// characters on the device, draw the code map, export the circle pictures.
#include <cstdio>

#include "cli/command_support.h"
#include "cli/command_table.h"
#include "cli/console.h"
#include "cli/exit_status.h"
#include "cli/session.h"
#include "common/gbk.h"
#include "fonttool/character_set.h"
#include "fonttool/font_download.h"
#include "fonttool/glyph_editing.h"
#include "fonttool/glyph_rendering.h"
#include "fonttool/picture_array.h"
#include "fonttool/tool_files.h"
#include "graphics/font_families.h"
#include "operations/keypad.h"
#include "operator/operator.h"
#include "settings/settings_files.h"

namespace zimu::cli {

namespace {

// The written paths on stdout, or the failure's message on stderr; the exit status.
int ReportWritten(Session& session, const WrittenFiles& written) {
    // The paths are printed even when writing failed, so files written before the failure are
    // still listed.
    for (const QString& path : written.paths) {
        PrintOut(path);
    }
    // A failure message is shown as an error box titled 错误; the exit status follows the result in
    // both cases.
    if (!written.result.done()) {
        session.op().message(written.result.message, QStringLiteral("错误"), Operator::Icon::Error);
    }
    return ExitStatusFor(written.result);
}

// The library the tool's files hold now (for header and code-map).
std::optional<FontLibrary> LoadLibrary(Session& session, const FontToolPaths& paths) {
    // A library file that cannot be read shows its message and yields no library, which header and
    // code-map turn into bad usage.
    LoadedLibrary loaded = ReadLibraryFile(paths.library);
    if (!loaded.library) {
        session.op().message(loaded.message, QStringLiteral("错误"), Operator::Icon::Error);
    }
    return loaded.library;
}

int RunGenerate(Session& session, const CommandArgs& args, const FontToolPaths& paths) {
    // The device's default character text is used unless --text names a file.
    QString text = DefaultCharacterText();
    if (args.has(QStringLiteral("--text"))) {
        const QString file = args.value(QStringLiteral("--text"));
        // The file is read only as a regular file up to the settings-file size limit; one that
        // cannot be read gives bad usage.
        const std::optional<QByteArray> bytes = ReadRegularFile(file, kMaxSettingsFileBytes);
        if (!bytes) {
            session.op().message(QStringLiteral("无法读取文件：") + file, QStringLiteral("错误"),
                                 Operator::Icon::Error);
            return kExitBadUsage;
        }
        // The bytes are decoded as UTF-8 or else GBK, so a text file in either encoding works.
        text = DecodeUtf8OrGbk(*bytes);
    }
    // The emptiness check is made on GenerationText of the text, so a file that yields no
    // characters is refused before anything is drawn.
    if (GenerationText(text).isEmpty()) {
        return BadUsage(FontCommand(), QStringLiteral("the character text is empty"));
    }
    // Without --font, the family the window's "字体" list starts with.
    const QString family = args.has(QStringLiteral("--font"))
                               ? args.value(QStringLiteral("--font"))
                               : DefaultFontFamily(SystemFontFamilies());
    // The library and its header are written together; ok is printed after the paths only when the
    // write succeeded.
    const GeneratedFont font =
        GenerateFontLibrary(text, family, args.has(QStringLiteral("--bold")));
    const int status = ReportWritten(session, WriteGeneratedFont(paths, font));
    if (status == kExitOk) {
        PrintOut(QStringLiteral("ok"));
    }
    return status;
}

int RunSendChars(Session& session, const CommandArgs& args) {
    // positionals holds the action word first, so send-chars G means exactly two positionals.
    if (args.positionals.size() != 2) {
        return BadUsage(FontCommand(), QStringLiteral("send-chars takes the first code G"));
    }
    // G is read under the first-shown-code field's rules; a refusal shows its text and gives bad
    // usage.
    const GlyphNumber g = ReadFirstShownCode(args.positionals.at(1));
    if (!g.number) {
        session.op().message(g.refusal, QStringLiteral("错误"), Operator::Icon::Error);
        return kExitBadUsage;
    }
    // The run starts at position 0, and the done line names the last code as G +
    // kShownCharacterCount - 1; with a count of 50, G = 100 reports codes 100 to 149.
    return ReportDone(ShowOverlayTest(session.link(), session.op(), 0,
                                      static_cast<std::uint16_t>(*g.number), kShownCharacterCount),
                      QStringLiteral("发送字符: codes %1 to %2 shown from position 0")
                          .arg(*g.number)
                          .arg(*g.number + kShownCharacterCount - 1));
}

// The block being sent, on one stderr line that is rewritten as blocks go.
void ShowBlock(int block, int blocks) {
    // The carriage return moves back to the start of the line so each block overwrites the last;
    // block is zero-based, so block 0 of 51 prints as 1 of 51.
    std::fprintf(stderr, "\r下载字库: block %d of %d", block + 1, blocks);
    // After the last block a newline ends the progress line, so later output starts on its own
    // line.
    if (block + 1 == blocks) {
        std::fprintf(stderr, "\n");
    }
    std::fflush(stderr);
}

int RunDownload(Session& session, const CommandArgs& args, const FontToolPaths& paths) {
    // Only the action plus one FILE is allowed; without FILE the tool's library path is sent.
    if (args.positionals.size() > 2) {
        return BadUsage(FontCommand(), QStringLiteral("download takes at most one FILE"));
    }
    const QString file = args.positionals.size() == 2 ? args.positionals.at(1) : paths.library;
    FontDownloadHooks hooks;
    hooks.onBlock = ShowBlock;
    // "下载完成" is the result line on stdout, not a box on stderr as well.
    session.op().setResultTexts({QStringLiteral("下载完成")});
    // hooks.onBlock passes each block to ShowBlock while the file is sent.
    const OperationResult result = DownloadFontFile(session.link(), session.op(), file, hooks);
    // On no answer or a wrong answer the progress line was left open, so a newline ends it before
    // the result is reported.
    if (result.outcome == Outcome::NoAnswer || result.outcome == Outcome::WrongAnswer) {
        std::fprintf(stderr, "\n");
    }
    return ReportDone(result, QStringLiteral("%1: %2").arg(file, result.message));
}

int RunFont(Session& session, const CommandArgs& args) {
    const QString action = args.positionals.first();
    const FontToolPaths paths = FontToolPathsIn(session.folder());
    // Only send-chars and download may take a second positional; any other action given one is bad
    // usage.
    const bool takesOne =
        action == QStringLiteral("send-chars") || action == QStringLiteral("download");
    if (!takesOne && args.positionals.size() > 1) {
        return BadUsage(FontCommand(), QStringLiteral("%1 takes no further argument").arg(action));
    }
    if (action == QStringLiteral("generate")) {
        return RunGenerate(session, args, paths);
    }
    if (action == QStringLiteral("header")) {
        const std::optional<FontLibrary> library = LoadLibrary(session, paths);
        // Without a library, LoadLibrary has already shown the message, so only the bad-usage
        // status remains.
        const int status = library ? ReportWritten(session, WritePlainHeader(paths, *library))
                                   : static_cast<int>(kExitBadUsage);
        if (status == kExitOk) {
            PrintOut(QStringLiteral("ok"));
        }
        return status;
    }
    if (action == QStringLiteral("download")) {
        return RunDownload(session, args, paths);
    }
    if (action == QStringLiteral("send-chars")) {
        return RunSendChars(session, args);
    }
    if (action == QStringLiteral("clear-chars")) {
        return ReportDone(ClearOverlayTest(session.link(), session.op()),
                          QStringLiteral("清字符显示: the characters cleared"));
    }
    if (action == QStringLiteral("code-map")) {
        const std::optional<FontLibrary> library = LoadLibrary(session, paths);
        return library ? ReportWritten(session, WriteCodeMap(paths, *library))
                       : static_cast<int>(kExitBadUsage);
    }
    if (action == QStringLiteral("export-circles")) {
        // export-circles first shows the program folder's root as a plain message, then writes the
        // pictures.
        session.op().message(session.folder().root(), QString(), Operator::Icon::None);
        const int status = ReportWritten(session, ExportCirclePictures(paths));
        if (status == kExitOk) {
            // The pictures' size in kilobytes is printed after the written paths.
            PrintOut(CirclePicturesKilobytesText());
        }
        return status;
    }
    // Any other action word is named in the bad-usage message.
    return BadUsage(FontCommand(), QStringLiteral("unknown font action \"%1\"").arg(action));
}

}  // namespace

// In the table entry, ArgumentForms accepts one or two positionals and carries the help text of
// each action form.
Command FontCommand() {
    return {
        .name = QStringLiteral("font"),
        .summary = QStringLiteral("the device's bitmap font: generate, download, show (\"字库\")"),
        .arguments = ArgumentForms(
            QStringLiteral("generate | header | download [FILE] | send-chars G | clear-chars | "
                           "code-map | export-circles"),
            1, 2,
            {{QStringLiteral("generate"),
              QStringLiteral(
                  "draws the character text (--text FILE, UTF-8 or GBK; default the\n"
                  "323 characters of the device) with the large glyphs in --font F\n"
                  "(default the window's \"字体\": \"汉仪旗黑-55S\" where installed, else\n"
                  "WenQuanYi Zen Hei, else the first family) and --bold; writes the .bin\n"
                  "and the .H with comments (\"生成字库\")")},
             {QStringLiteral("header"),
              QStringLiteral("the .H from the .bin, 24 bytes a line (\"生成H文件\")")},
             {QStringLiteral("download [FILE]"),
              QStringLiteral("sends FILE (default the .bin) in 51 blocks of 4096 bytes, each\n"
                             "acknowledged with 55 (\"下载字库\"); a shorter file is padded with\n"
                             "00, an empty or longer one refused. Progress on stderr")},
             {QStringLiteral("send-chars G"),
              QStringLiteral("shows the 50 characters G to G+49 from position 0 (\"发送字符\")")},
             {QStringLiteral("clear-chars"), QStringLiteral("clears them (\"清字符显示\")")},
             {QStringLiteral("code-map"),
              QStringLiteral(
                  "draws every glyph of the .bin at its code (\"字库代码图.jpg\", BMP)")},
             {QStringLiteral("export-circles"),
              QStringLiteral("the 61 circle pictures as C arrays mypic/pic0.H ... pic60.H,\n"
                             "then their size in kilobytes")}}),
        .options = {{QStringLiteral("--text"), QStringLiteral("FILE"),
                     QStringLiteral("generate: the character text (UTF-8 or GBK)")},
                    {QStringLiteral("--font"), QStringLiteral("F"),
                     QStringLiteral("generate: the font family of the large glyphs")},
                    {QStringLiteral("--bold"), QString(), QStringLiteral("generate: bold glyphs")}},
        .description = QStringLiteral(
            "The font-library tool. Files live under the program folder:\n"
            "E/产品文件/Rz91XX全部/RZ9100K_RG/zk16_9100.bin and .H, \"字库代码图.jpg\", mypic/.\n"
            "Every action prints the paths it wrote."),
        .notes = QStringLiteral(
            "Exit status: 0 done, 1 a block or a character frame not acknowledged or a line\n"
            "failure (\"返回错误2  \" + the block), 2 bad usage, a file that cannot be read or\n"
            "written, a refused glyph number or library file."),
        .needsFonts = true,
        .run = RunFont,
    };
}

}  // namespace zimu::cli
