/*
 * Helpers shared by commands that address devices: running an operation on the session's target
 * set and reporting it, choosing the one address a read-back asks, and reading a bounded decimal
 * number.
 */
#include "cli/targeted_command.h"

#include "cli/caption_command.h"
#include "cli/command.h"
#include "cli/command_support.h"
#include "cli/session.h"
#include "cli/target_option.h"
#include "devices/address_book.h"
#include "fields/address_fields.h"

namespace zimu::cli {

int RunOnTargets(Session& session,
                 const std::function<OperationResult(const TargetSet&)>& operation,
                 const std::function<QString(const TargetSet&)>& doneLine) {
    // The address book is loaded from the program folder on every call.
    const TargetSet targets = SessionTargets(session, AddressBook::load(session.folder()));
    return ReportDone(operation(targets), doneLine(targets));
}

std::optional<std::uint8_t> ReadBackAddress(const Session& session, const CommandArgs& args,
                                            QString& error) {
    if (args.positionals.isEmpty()) {
        // Noted only on this path: with a positional ADDR, --target is not consulted, so it can be
        // reported unused.
        session.noteTargetsRead();
        const std::optional<TargetOption> option = ParseTargetOption(session.options().target);
        // No --target, or one that names anything other than a single address, gives 0.
        return option && option->choice == TargetChoice::OneAddress ? option->address : 0;
    }
    const QString text = args.positionals.first();
    const AddressBoxValue value = AddressBoxValueOf(text);
    // On a refusal the error carries the typed text and the reason, and the empty address is
    // returned.
    if (!value.address) {
        error = QStringLiteral("ADDR %1: %2").arg(text, value.refusal);
    }
    return value.address;
}

std::optional<int> WholeNumberIn(const QString& text, int first, int last) {
    bool ok = false;
    const int value = text.toInt(&ok);
    // Bounds are inclusive: WholeNumberIn("10", 1, 10) gives 10, "11" nothing; the trimmed
    // comparison refuses any text with leading or trailing whitespace, whatever toInt accepts.
    if (!ok || value < first || value > last || text.trimmed() != text) {
        return std::nullopt;
    }
    return value;
}

}  // namespace zimu::cli
