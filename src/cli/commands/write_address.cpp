/*
 * Implements `write-address`. WriteAddressValue converts the ADDR text; when that fails,
 * CheckWriteAddressBox shows why through session.op() and the command exits with a usage status.
 * Otherwise WriteDeviceAddress sends the address to the device on the line, and ReportDone reports
 * the outcome.
 */
#include "cli/command_support.h"
#include "cli/command_table.h"
#include "cli/exit_status.h"
#include "cli/options/global_options.h"
#include "cli/session.h"
#include "fields/address_fields.h"
#include "operations/device_setup.h"

namespace zimu::cli {

namespace {

int RunWriteAddress(Session& session, const CommandArgs& args) {
    const QString text = args.positionals.first();
    const auto address = WriteAddressValue(text);
    if (!address) {
        // The text is checked again only to produce the refusal message; the command stops before
        // anything is written to the line.
        CheckWriteAddressBox(text).show(session.op());
        return kExitBadUsage;
    }
    return ReportDone(WriteDeviceAddress(session.link(), session.op(), *address),
                      QStringLiteral("write-address: %1 sent to the device on the line (it does "
                                     "not answer; read-params shows it)")
                          .arg(*address));
}

}  // namespace

Command WriteAddressCommand() {
    return {
        .name = QStringLiteral("write-address"),
        .summary = QStringLiteral("give the connected device the address ADDR (0-254)"),
        .arguments = OneArgument(QStringLiteral("ADDR")),
        .description = QStringLiteral(
            "Writes the address ADDR (decimal 0-254) to the device on the line. Only one\n"
            "device may be connected: the program asks so first (give --yes). The device\n"
            "does not answer this command."),
        .run = RunWriteAddress,
    };
}

}  // namespace zimu::cli
