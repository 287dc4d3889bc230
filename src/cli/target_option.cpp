#include "cli/target_option.h"

#include "cli/session.h"
#include "devices/address_book.h"
#include "fields/address_fields.h"
#include "settings/stored_choices.h"

namespace zimu::cli {

std::optional<TargetOption> parseTargetOption(const QString& text) {
    TargetOption option;
    if (text == QLatin1String("broadcast")) {
        option.choice = TargetChoice::Broadcast;
    } else if (text == QLatin1String("queue")) {
        option.choice = TargetChoice::Queue;
    } else if (const auto address = addressBoxValue(text).address) {
        option.choice = TargetChoice::OneAddress;
        option.address = *address;
    } else {
        return std::nullopt;
    }
    return option;
}

TargetSet sessionTargets(Session& session, const AddressBook& book) {
    const auto stored = StoredChoices(session.folder()).targetChoice();
    TargetSet targets = targetSetFor(targetChoiceFromIndex(stored.value_or(0)).value());
    if (const auto option = parseTargetOption(session.options().target)) {
        targets = targetSetFor(option->choice);
        targets.address = option->address;
    }
    targets.queue = book.queuedAddresses();
    targets.skippedRows = book.skippedQueueRows();
    targets.lastResolved = &session.lastResolved();
    return targets;
}

}  // namespace zimu::cli
