#pragma once

#include <vector>

#include "cli/command.h"

namespace zimu::cli {

// Every command of zimu-cli, in the order the help lists them.
const std::vector<Command>& CommandTable();
const Command* FindCommand(const QString& name);

// The whole help text, and one command's; both made from the declarations.
QString ProgramHelp();
QString CommandHelp(const Command& command);
// The command's usage line after prefix ("usage: zimu-cli [GLOBAL OPTIONS] "),
// wrapped under its first argument.
QString CommandUsage(const Command& command, const QString& prefix);

// Each command file defines one of these.
Command HelpCommand();
Command PortsCommand();
Command SendCommand();
Command ReadParamsCommand();
Command SetBaudCommand();
Command RestartCommand();
Command FactoryResetCommand();
Command WriteAddressCommand();
Command BookCommand();
Command ScanCommand();
Command TestOkCommand();
Command PictureCommand();
Command CharsCommand();
Command ScrollCommand();
Command StaticCommand();
Command KeypadCommand();
Command OverlayTestCommand();
Command OverlayClearCommand();
Command ReadGraphicCommand();
Command SwitchCommand();
Command CaptionsCommand();
Command ResetCommand();
Command DisplayItemsCommand();
Command VideoSourceCommand();
Command ReportCommand();
Command ReadStaticCommand();
Command ReadProductionCommand();
Command QrCommand();
Command LogoCommand();
Command DisplayParamsCommand();
Command FontCommand();

}  // namespace zimu::cli
