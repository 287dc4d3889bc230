#include "cli/command_support.h"

#include "cli/command.h"
#include "cli/command_table.h"
#include "cli/console.h"
#include "cli/exit_status.h"
#include "cli/session.h"
#include "operations/operation_result.h"

namespace zimu::cli {

int badUsage(const Command& command, const QString& message) {
    printErr(QStringLiteral("zimu-cli: ") + message);
    printErr(CommandUsage(command, QStringLiteral("usage: zimu-cli [GLOBAL OPTIONS] ")));
    return kExitBadUsage;
}

int reportDone(const OperationResult& result, const QString& line) {
    if (result.done()) {
        printOut(line);
    }
    return exitStatusFor(result);
}

}  // namespace zimu::cli
