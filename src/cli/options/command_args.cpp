/*
 * Turns a command's words into positionals, option values and flags in one pass, looking each
 * option name up in the command's declared list. The first unknown option, misused flag or missing
 * value ends the parse with its message. The positional count is checked only after a full pass.
 */
#include "cli/options/command_args.h"

namespace zimu::cli {

namespace {

const CommandOption* FindOption(const std::vector<CommandOption>& options, const QString& name) {
    for (const CommandOption& option : options) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

// A negative number ("-5") is a positional word, not an option.
bool LooksLikeOption(const QString& word) {
    // A lone "-" is also positional, since it has only one character.
    return word.startsWith(QLatin1Char('-')) && word.size() > 1 && !word[1].isDigit();
}

}  // namespace

bool AsksForHelp(const QStringList& words) {
    for (const QString& word : words) {
        // Everything after "--" is positional, so a "--help" there is an argument, not a request
        // for help.
        if (word == QLatin1String("--")) {
            return false;
        }
        if (word == QLatin1String("--help") || word == QLatin1String("-h")) {
            return true;
        }
    }
    return false;
}

ArgsParse ParseCommandArgs(const QString& command, const std::vector<CommandOption>& options,
                           const CommandArguments& arguments, const QStringList& words) {
    ArgsParse parse;
    bool onlyPositionals = false;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        if (onlyPositionals || !LooksLikeOption(word)) {
            parse.args.positionals << word;
            continue;
        }
        if (word == QLatin1String("--")) {
            onlyPositionals = true;
            continue;
        }
        const qsizetype eq = word.indexOf(QLatin1Char('='));
        // "--reply=5" splits into the name "--reply" and the value "5"; without '=' the whole word
        // is the name.
        const QString name = eq < 0 ? word : word.left(eq);
        const CommandOption* option = FindOption(options, name);
        if (option == nullptr) {
            parse.error = QStringLiteral("%1: unknown option %2").arg(command, name);
            return parse;
        }
        if (option->valueName.isEmpty()) {
            if (eq >= 0) {
                parse.error = QStringLiteral("%1: %2 takes no value").arg(command, name);
                return parse;
            }
            parse.args.flags << name;
            continue;
        }
        QString value;
        if (eq >= 0) {
            value = word.mid(eq + 1);
        } else if (i + 1 < words.size()) {
            // The next word is taken whatever it looks like, so "--reply -h" stores "-h" as the
            // value.
            value = words[++i];
        } else {
            parse.error = QStringLiteral("%1: %2 needs %3").arg(command, name, option->valueName);
            return parse;
        }
        // A repeated option keeps its last value.
        parse.args.values[name] = value;
    }
    const auto count = parse.args.positionals.size();
    // OneArgument has min 1 and max 1, so "a b" fails here; kAnyNumber lifts only the upper limit.
    if (count < arguments.min ||
        (arguments.max != CommandArguments::kAnyNumber && count > arguments.max)) {
        parse.error = QStringLiteral("%1: wrong number of arguments").arg(command);
    }
    return parse;
}

}  // namespace zimu::cli
