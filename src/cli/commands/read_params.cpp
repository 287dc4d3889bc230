/*
 * Implements read-params, which runs ReadDeviceParams with the session's link, operator interface
 * and folder, prints the text it returns and exits with the query's status.
 */
#include "cli/command_table.h"
#include "cli/console.h"
#include "cli/exit_status.h"
#include "cli/session.h"
#include "operations/device_setup.h"

namespace zimu::cli {

namespace {

int RunReadParams(Session& session, const CommandArgs&) {
    const DeviceParams params = ReadDeviceParams(session.link(), session.op(), session.folder());
    // When nothing could be tried the reason has been printed already.
    if (!params.text.isEmpty()) {
        PrintOut(params.text);
    }
    // Text and status are independent. An empty text still returns the query's status, and a
    // non-empty text is printed even when the status is a failure.
    return ExitStatusFor(params.status);
}

}  // namespace

// Table entry for read-params, with no arguments or options; run points at RunReadParams.
Command ReadParamsCommand() {
    return {
        .name = QStringLiteral("read-params"),
        .summary = QStringLiteral("read the device's version, baud rate and address (one device)"),
        .description = QStringLiteral(
            "Asks for the address and the version at 115200 down to 1200 bit/s until a device\n"
            "answers both, and prints the result as the window shows it, for example\n"
            "\"成功读出! 版本号V12、波特率9600BPS、地址码10 (十进制)\". The rate that answered is\n"
            "stored in BTL.TXT. Only one device may be connected. Exit status 1 when no\n"
            "device answered at any rate. Behind a raw tcp:// server the server sets the\n"
            "rate: the device is asked once, the result says the rate cannot be told from\n"
            "there, and BTL.TXT is left as it is."),
        .run = RunReadParams,
    };
}

}  // namespace zimu::cli
