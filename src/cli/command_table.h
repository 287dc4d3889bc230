#pragma once

#include <vector>

#include "cli/command.h"

namespace zimu::cli {

// Every command of zimu-cli, in the order the help lists them.
const std::vector<Command>& commandTable();
const Command* findCommand(const QString& name);

// The whole help text, and one command's; both made from the declarations.
QString ProgramHelp();
QString CommandHelp(const Command& command);
// The command's usage line after prefix ("usage: zimu-cli [GLOBAL OPTIONS] "),
// wrapped under its first argument.
QString CommandUsage(const Command& command, const QString& prefix);

// Each command file defines one of these.
Command helpCommand();
Command portsCommand();
Command sendCommand();
Command readParamsCommand();
Command setBaudCommand();
Command restartCommand();
Command factoryResetCommand();
Command writeAddressCommand();
Command bookCommand();
Command scanCommand();
Command testOkCommand();
Command pictureCommand();
Command charsCommand();
Command scrollCommand();
Command staticCommand();
Command keypadCommand();
Command overlayTestCommand();
Command overlayClearCommand();
Command readGraphicCommand();
Command switchCommand();
Command captionsCommand();
Command resetCommand();
Command displayItemsCommand();
Command videoSourceCommand();
Command reportCommand();
Command readStaticCommand();
Command readProductionCommand();
Command qrCommand();
Command logoCommand();
Command displayParamsCommand();
Command fontCommand();

}  // namespace zimu::cli
