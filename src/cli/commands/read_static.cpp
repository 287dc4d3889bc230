/*
 * Implements read-static, which resolves one device address from ADDR or --target. It reads that
 * device's static caption over the session's link and prints the report with control characters
 * escaped.
 */
#include "cli/command_support.h"
#include "cli/command_table.h"
#include "cli/console.h"
#include "cli/exit_status.h"
#include "cli/session.h"
#include "cli/targeted_command.h"
#include "readback/static_caption_readback.h"

namespace zimu::cli {

namespace {

int RunReadStatic(Session& session, const CommandArgs& args) {
    QString error;
    // ReadBackAddress fills error when it returns no address, and that text becomes the usage
    // error.
    const std::optional<std::uint8_t> address = ReadBackAddress(session, args, error);
    if (!address) {
        return BadUsage(ReadStaticCommand(), error);
    }
    const ReadBackReport report = ReadStaticCaption(session.link(), *address);
    // The report says what went wrong too, as the window shows it.
    PrintOut(EscapeControlCharacters(report.text));
    // The exit code comes from the report's status, after the text has been printed.
    return ExitStatusFor(report.status);
}

}  // namespace

Command ReadStaticCommand() {
    return {
        .name = QStringLiteral("read-static"),
        .summary = QStringLiteral("one device's static caption (\"指定地址静止字幕\", 90 55 09)"),
        .arguments = OptionalArgument(QStringLiteral("ADDR")),
        .description = QStringLiteral(
            "Reads the static caption of the device ADDR (0-255; default: the address of\n"
            "--target ADDR, else 0) and prints the report the window shows: no static\n"
            "caption, a picture's size, or the caption's text. A device that does not\n"
            "answer gives the report \"...通信错误！\" and exit status 1."),
        .run = RunReadStatic,
    };
}

}  // namespace zimu::cli
