/*
 * Shared steps of a command's run: reporting bad usage with the command's usage line, printing a
 * done line before returning the exit status, and what NoteAfterCommand adds on stderr after the
 * run. NoteAfterCommand reads the session's used link and whether the targets were read.
 */
#include "cli/command_support.h"

#include "cli/command.h"
#include "cli/command_table.h"
#include "cli/console.h"
#include "cli/exit_status.h"
#include "cli/session.h"
#include "link/serial_link.h"
#include "operations/operation_result.h"

namespace zimu::cli {

int BadUsage(const Command& command, const QString& message) {
    PrintErr(QStringLiteral("zimu-cli: ") + message);
    // The usage line wraps under the command's first argument after this prefix.
    PrintErr(CommandUsage(command, QStringLiteral("usage: zimu-cli [GLOBAL OPTIONS] ")));
    return kExitBadUsage;
}

int ReportDone(const OperationResult& result, const QString& line) {
    if (result.done()) {
        PrintOut(line);
    }
    return ExitStatusFor(result);
}

void NoteAfterCommand(const Session& session, const Command& command, int status) {
    const SerialLink* link = session.usedLink();
    // Only when --target was given, the command never read the targets, and the usage was good;
    // the wording depends on whether a link was used.
    if (status != kExitBadUsage && !session.options().target.isEmpty() && !session.targetsRead()) {
        PrintErr(link != nullptr
                     ? QStringLiteral("zimu-cli: --target %1 is not used: %2 goes to every "
                                      "device (address 255)")
                           .arg(session.options().target, command.name)
                     : QStringLiteral("zimu-cli: --target %1 is not used by %2")
                           .arg(session.options().target, command.name));
    }
    // The hint needs a device failure, a used link and a recorded reply overflow; otherwise
    // nothing more is said.
    if (status != kExitDeviceFailure || link == nullptr || !link->lastReplyOverflow()) {
        return;
    }
    const SerialLink::ReplyOverflow overflow = *link->lastReplyOverflow();
    // When the targets were read, the advice is to pick one with --target; otherwise it is to
    // leave one device on the line.
    const QString how = session.targetsRead()
                            ? QStringLiteral("send to one of them with --target ADDR")
                            : QStringLiteral(
                                  "%1 goes to every device (address 255): leave only that device "
                                  "on the line")
                                  .arg(command.name);
    PrintErr(QStringLiteral("zimu-cli: %1 bytes arrived where one device answers %2: several "
                            "devices answered? To hear one, %3")
                 .arg(overflow.received)
                 .arg(overflow.expected)
                 .arg(how));
}

}  // namespace zimu::cli
