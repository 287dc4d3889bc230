#include "devices/scan.h"
#include "cli/command_table.h"
#include "cli/exit_status.h"
#include "cli/session.h"
#include "devices/address_book.h"

namespace zimu::cli {

namespace {

int RunScan(Session& session, const CommandArgs&) {
    const AddressBook book = AddressBook::load(session.folder());
    return ExitStatusFor(
        ScanDevices(session.link(), session.op(), book.queuedAddresses(), &session.lastResolved())
            .status);
}

}  // namespace

Command ScanCommand() {
    return {
        .name = QStringLiteral("scan"),
        .summary = QStringLiteral("ask every queued device to answer (\"扫描连接的设备\")"),
        .description = QStringLiteral(
            "Asks each device in the address queue (the checked rows of `book list`) to\n"
            "answer with its address, and prints the report with the connected and the\n"
            "unconnected addresses. The stored target choice is left as it was.\n"
            "Exit status: 0 every device answered, 1 some did not (or the line failed),\n"
            "2 the queue is empty."),
        .run = RunScan,
    };
}

}  // namespace zimu::cli
