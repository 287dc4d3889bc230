/*
 * Builds the target set for a targeted command from the stored choice, the --target option and the
 * address book's queue.
 */
#include "cli/target_option.h"

#include "cli/session.h"
#include "devices/address_book.h"
#include "settings/stored_choices.h"

namespace zimu::cli {

TargetSet SessionTargets(Session& session, const AddressBook& book) {
    session.noteTargetsRead();
    const auto stored = StoredChoices(session.folder()).targetChoice();
    // With no stored choice, index 0 is used.
    TargetSet targets = TargetSetFor(TargetChoiceFromIndex(stored.value_or(0)).value());
    if (const auto option = ParseTargetOption(session.options().target)) {
        // A parsed --target replaces the stored choice entirely and brings its own address.
        targets = TargetSetFor(option->choice);
        targets.address = option->address;
    }
    // Queue and skipped rows come from the book whichever choice won.
    targets.queue = book.queuedAddresses();
    targets.skippedRows = book.skippedQueueRows();
    targets.lastResolved = &session.lastResolved();
    return targets;
}

}  // namespace zimu::cli
