/*
 * Implements read-production, which reads the device's whole graphic through
 * ReadProductionGraphic. When that is done, it prints the paths of the picture and the thumbnail.
 * A missing background is only a note on stderr. On any other status nothing is printed, and the
 * exit code comes from ExitStatusFor.
 */
#include <QDir>

#include "cli/command_table.h"
#include "cli/console.h"
#include "cli/exit_status.h"
#include "cli/session.h"
#include "readback/production_graphic.h"

namespace zimu::cli {

namespace {

int RunReadProduction(Session& session, const CommandArgs&) {
    const ProductionGraphicRead read =
        ReadProductionGraphic(session.link(), session.op(), session.folder());
    if (read.status.done()) {
        // The note only explains the black canvas; both paths are still printed after it.
        if (!read.backgroundFound) {
            PrintErr(QStringLiteral("no readable 1280X800.jpg in %1: drawn on black 1280 x 800")
                         .arg(QDir::toNativeSeparators(session.folder().root())));
        }
        // The picture path is printed before the thumbnail path, each with the platform's native
        // separators.
        PrintOut(QDir::toNativeSeparators(read.picture));
        PrintOut(QDir::toNativeSeparators(read.thumbnail));
    }
    return ExitStatusFor(read.status);
}

}  // namespace

// Table entry with no arguments or options; the program folder comes from the session.
Command ReadProductionCommand() {
    return {
        .name = QStringLiteral("read-production"),
        .summary =
            QStringLiteral("read the device's whole graphic into two pictures (\"读出生产图形\")"),
        .description = QStringLiteral(
            "Reads the on-screen graphic's style and box (0xE0), then the device's whole\n"
            "1-bit graphic (0xE9, continued with 0x77 after 32000 bytes), draws its lit dots\n"
            "white over \"1280X800.jpg\" of the program folder (--data-dir; black 1280 x 800\n"
            "when it is missing) and writes Mypic/S<style>.jpg (fitted into 450 lines) and\n"
            "MypicX/xS<style>.jpg (150 lines), both BMP data whatever the name, at most 880\n"
            "dots wide. Prints the two paths. Exit status 1 with \"通信错误！\" (no parameter\n"
            "answer in 1550 ms), \"通信错误1\" (no length in 1550 ms), \"通信错误0\" (the first\n"
            "part stops for 8000 ms) or \"通信错误8\" (the rest stops for 8000 ms); nothing is\n"
            "written then. Only one device may answer."),
        .run = RunReadProduction,
    };
}

}  // namespace zimu::cli
