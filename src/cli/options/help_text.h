#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "cli/options/command_option.h"

namespace zimu::cli {

// Rows as a two-column table: each term indented by two, every help line (the
// help's '\n' start new ones) at the column after the longest term.
QString FormatHelpRows(const std::vector<HelpRow>& rows);

// The rows of a command's options: "--reply N" and its help.
std::vector<HelpRow> OptionRows(const std::vector<CommandOption>& options);

// The pieces of a usage line: the name, the argument forms (split at " | "), then "[--opt VALUE]"
// or "[--flag]" for every option the arguments do not name already (scroll's
// "TEXT|--file PATH" names --file).
QStringList UsageParts(const QString& name, const CommandArguments& arguments,
                       const std::vector<CommandOption>& options);

// The parts joined by blanks after prefix; a part that would pass column 79
// starts a new line indented by indent.
QString WrapParts(const QStringList& parts, const QString& prefix, int indent);

}  // namespace zimu::cli
