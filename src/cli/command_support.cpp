#include "cli/command_support.h"

#include "cli/command.h"
#include "cli/command_table.h"
#include "cli/console.h"
#include "cli/exit_status.h"
#include "cli/session.h"
#include "operations/operation_result.h"

namespace zimu::cli {

int BadUsage(const Command& command, const QString& message) {
    PrintErr(QStringLiteral("zimu-cli: ") + message);
    PrintErr(CommandUsage(command, QStringLiteral("usage: zimu-cli [GLOBAL OPTIONS] ")));
    return kExitBadUsage;
}

int ReportDone(const OperationResult& result, const QString& line) {
    if (result.done()) {
        PrintOut(line);
    }
    return ExitStatusFor(result);
}

}  // namespace zimu::cli
