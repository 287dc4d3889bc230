#include "cli/target_option.h"

#include "cli/session.h"
#include "devices/address_book.h"

namespace zimu::cli {

std::optional<TargetOption> parseTargetOption(const QString& text) {
    TargetOption option;
    if (text == QLatin1String("broadcast")) {
        option.choice = TargetChoice::Broadcast;
    } else if (text == QLatin1String("queue")) {
        option.choice = TargetChoice::Queue;
    } else if (addressBoxValue(text)) {
        option.choice = TargetChoice::OneAddress;
        option.addressText = text;
    } else {
        return std::nullopt;
    }
    return option;
}

TargetSet sessionTargets(const Session& session, const AddressBook& book) {
    TargetSet targets = targetSetFor(loadTargetChoice(session.folder()));
    if (const auto option = parseTargetOption(session.options().target)) {
        targets = targetSetFor(option->choice);
        if (option->choice == TargetChoice::OneAddress) {
            targets.addressText = option->addressText;
        }
    }
    targets.queuedText = book.QueuedAddressText();
    return targets;
}

}  // namespace zimu::cli
