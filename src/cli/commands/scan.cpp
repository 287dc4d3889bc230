/*
 * Implements the `scan` command. It loads the address book from the session folder and asks each
 * queued address to answer through ScanDevices, which also receives the session's last-resolved
 * record. Afterwards it prints one summary line of the addresses that answered. The summary is
 * printed only when the scan ran, and the exit status follows the scan's status.
 */
#include "devices/scan.h"
#include "cli/command_table.h"
#include "cli/console.h"
#include "cli/exit_status.h"
#include "cli/session.h"
#include "devices/address_book.h"

namespace zimu::cli {

namespace {

// After the report, the addresses that answered on one line for a script:
// "answered: 2, 5 (2 of 3 devices)", or "answered: none (0 of 3 devices)".
QString AnsweredLine(const ScanTally& tally) {
    QStringList addresses;
    // The addresses keep the order of tally.answered; nothing here sorts or removes duplicates.
    for (const int address : tally.answered) {
        addresses << QString::number(address);
    }
    // connected counts the answering devices and selected the queued ones, e.g. answered {2, 5}
    // with 3 queued gives "answered: 2, 5 (2 of 3 devices)".
    return QStringLiteral("answered: %1 (%2 of %3 devices)")
        .arg(addresses.isEmpty() ? QStringLiteral("none") : addresses.join(QStringLiteral(", ")))
        .arg(tally.connected)
        .arg(tally.selected);
}

int RunScan(Session& session, const CommandArgs&) {
    const AddressBook book = AddressBook::load(session.folder());
    const ScanResult result =
        ScanDevices(session.link(), session.op(), book.queuedAddresses(), &session.lastResolved());
    if (result.ran()) {
        PrintOut(AnsweredLine(result.tally));
    }
    return ExitStatusFor(result.status);
}

}  // namespace

Command ScanCommand() {
    return {
        .name = QStringLiteral("scan"),
        .summary = QStringLiteral("ask every queued device to answer (\"扫描连接的设备\")"),
        .description = QStringLiteral(
            "Asks each device in the address queue (the checked rows of `book list`) to\n"
            "answer with its address, and prints the report with the connected and the\n"
            "unconnected addresses, then one line of the addresses that answered\n"
            "(\"answered: 2, 5 (2 of 3 devices)\"). The stored target choice is left as\n"
            "it was.\n"
            "Exit status: 0 every device answered, 1 some did not (or the line failed),\n"
            "2 the queue is empty."),
        .run = RunScan,
    };
}

}  // namespace zimu::cli
