/*
 * Implements read-graphic, which asks over the session's link for the on-screen graphic's
 * parameters. It prints the report only when the exchange is done and maps the status to the exit
 * code either way.
 */
#include "cli/command_table.h"
#include "cli/console.h"
#include "cli/exit_status.h"
#include "cli/session.h"
#include "readback/graphic_readback.h"

namespace zimu::cli {

namespace {

int RunReadGraphic(Session& session, const CommandArgs&) {
    const GraphicReadBack read = ReadGraphicParameters(session.link(), session.op());
    // On any other status nothing goes to stdout, and the exit code comes from ExitStatusFor
    // alone.
    if (read.status.done()) {
        PrintOut(read.report);
    }
    return ExitStatusFor(read.status);
}

}  // namespace

Command ReadGraphicCommand() {
    return {
        .name = QStringLiteral("read-graphic"),
        .summary = QStringLiteral("read the on-screen graphic's parameters (\"读出图形参数\")"),
        .description = QStringLiteral(
            "Asks every device for the on-screen graphic's parameters and prints the report\n"
            "as the window shows it (style, position, size or radius and angle, colour,\n"
            "data overlay; lines joined by CR LF). Only one device may answer. Exit status 1\n"
            "with \"通信错误！\" when no 12-byte answer comes within 1550 ms."),
        .run = RunReadGraphic,
    };
}

}  // namespace zimu::cli
