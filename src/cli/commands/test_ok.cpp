/*
 * Implements `test-ok`. Targets are resolved from the session and the address book, and TestOK
 * asks them whether the last frame arrived. The failed addresses are printed as one string.
 * ReportDone then maps the check's status to the exit code, with a line saying whether any device
 * was asked.
 */
#include "cli/command_support.h"
#include "cli/command_table.h"
#include "cli/console.h"
#include "cli/exit_status.h"
#include "cli/session.h"
#include "cli/target_option.h"
#include "devices/address_book.h"
#include "operations/delivery_check.h"

namespace zimu::cli {

namespace {

int RunTestOk(Session& session, const CommandArgs&) {
    const AddressBook book = AddressBook::load(session.folder());
    const TargetSet targets = SessionTargets(session, book);
    const DeliveryCheck check = TestOK(session.link(), session.op(), targets);
    // check.failed is already formatted text: a device reporting an error at 3 and a silent one at
    // 5 give "3,5, ", printed as it comes.
    if (!check.failed.isEmpty()) {
        PrintOut(check.failed);
    }
    // Devices are asked only for a non-broadcast choice with verify set; in every other case the
    // closing line says no device was asked.
    const bool asked = targets.choice != TargetChoice::Broadcast && targets.verify;
    return ReportDone(check.status,
                      asked ? QStringLiteral("test-ok: every target received the last frame")
                            : QStringLiteral("test-ok: broadcast, no device is asked"));
}

}  // namespace

Command TestOkCommand() {
    return {
        .name = QStringLiteral("test-ok"),
        .summary = QStringLiteral("ask the targets whether the last frame reached them (0xD2)"),
        .description = QStringLiteral(
            "The delivery check that follows a targeted send: every target (--target ADDR,\n"
            "or each device of the address queue) is asked whether it received the last\n"
            "frame meant for it. Prints the failed addresses as the window lists them:\n"
            "\"A,\" for a device that reported an error, \"A, \" for one that did not answer.\n"
            "With broadcast nothing is asked. Exit status: 0 all received, 1 failures,\n"
            "2 an empty queue."),
        .run = RunTestOk,
    };
}

}  // namespace zimu::cli
