/*
 * Implements the `report` command. It resolves one device address from the arguments or the
 * session's target, asks that device for its caption report, and prints the report's text with
 * control characters escaped. An unusable address ends as a usage error before anything is sent.
 * Otherwise the exit status follows the report's status, and text is printed only when the read is
 * done.
 */
#include "cli/command_support.h"
#include "cli/command_table.h"
#include "cli/console.h"
#include "cli/exit_status.h"
#include "cli/session.h"
#include "cli/targeted_command.h"
#include "readback/caption_info_report.h"

namespace zimu::cli {

namespace {

int RunReport(Session& session, const CommandArgs& args) {
    QString error;
    // When no address comes back, the text left in error becomes the usage message.
    const std::optional<std::uint8_t> address = ReadBackAddress(session, args, error);
    if (!address) {
        return BadUsage(ReportCommand(), error);
    }
    const ReadBackReport report =
        CaptionInfoReport(session.link(), session.op(), *address, QString::number(*address));
    if (report.status.done()) {
        // The report ends with its line break; print it once.
        QString text = report.text;
        if (text.endsWith(QStringLiteral("\r\n"))) {
            text.chop(2);
        }
        // Escaping runs after the chop, so inner CR LF pairs stay line breaks while other control
        // bytes show as \xNN.
        PrintOut(EscapeControlCharacters(text));
    }
    return ExitStatusFor(report.status);
}

}  // namespace

Command ReportCommand() {
    return {
        .name = QStringLiteral("report"),
        .summary =
            QStringLiteral("one device's scrolling caption and parameters (\"字幕信息\", 84 FE)"),
        .arguments = OptionalArgument(QStringLiteral("ADDR")),
        .description = QStringLiteral(
            "Reads the scrolling caption and the display parameters of the device ADDR\n"
            "(0-254; default: the address of --target ADDR, else 0) and prints the report\n"
            "the window shows as \"字幕信息\". ADDR 255 is refused (exit status 2): exactly\n"
            "one device must answer. Exit status 1 when the device does not answer."),
        .run = RunReport,
    };
}

}  // namespace zimu::cli
