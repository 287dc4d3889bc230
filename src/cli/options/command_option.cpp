/*
 * Builders for the argument shapes a command can declare. Each one fills usage, min and max, and
 * passes the optional help rows through.
 */
#include "cli/options/command_option.h"

#include <utility>

namespace zimu::cli {

// The usage is empty and min and max are 0, so ParseCommandArgs refuses any positional word.
CommandArguments NoArguments() {
    return {};
}

CommandArguments OneArgument(const QString& name, std::vector<HelpRow> rows) {
    return {name, 1, 1, std::move(rows)};
}

CommandArguments OptionalArgument(const QString& name, std::vector<HelpRow> rows) {
    return {QLatin1Char('[') + name + QLatin1Char(']'), 0, 1, std::move(rows)};
}

CommandArguments OneOrMoreWords(const QString& name, std::vector<HelpRow> rows) {
    return {name, 1, CommandArguments::kAnyNumber, std::move(rows)};
}

CommandArguments ArgumentForms(const QString& usage, int min, int max, std::vector<HelpRow> rows) {
    return {usage, min, max, std::move(rows)};
}

}  // namespace zimu::cli
