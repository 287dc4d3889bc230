/*
 * Parses a command's words against its declared options into positionals, flags and option values.
 * Each word is a positional, "--" (which turns every later word into a positional), a flag, or a
 * valued option in "--opt VALUE" or "--opt=VALUE" form. The first error returns at once. The
 * positional count is checked only after every word has been taken. asksForHelp scans the same
 * words on its own and stops at "--".
 */
#include "cli/command_args.h"

namespace zimu::cli {

namespace {

// An exact name match; the pointer points into command.options.
const CommandOption* findOption(const Command& command, const QString& name) {
    for (const CommandOption& option : command.options) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

// A negative number ("-5") is a positional word, not an option.
bool looksLikeOption(const QString& word) {
    // "-" alone and "-5" are positionals, "-x" is an option.
    return word.startsWith(QLatin1Char('-')) && word.size() > 1 && !word[1].isDigit();
}

}  // namespace

bool asksForHelp(const QStringList& words) {
    for (const QString& word : words) {
        // After "--", "--help" is an ordinary word.
        if (word == QLatin1String("--")) {
            return false;
        }
        if (word == QLatin1String("--help") || word == QLatin1String("-h")) {
            return true;
        }
    }
    return false;
}

ArgsParse parseCommandArgs(const Command& command, const QStringList& words) {
    ArgsParse parse;
    bool onlyPositionals = false;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        // onlyPositionals is tested first, so after "--" even "--reply" is a positional.
        if (onlyPositionals || !looksLikeOption(word)) {
            parse.args.positionals << word;
            continue;
        }
        if (word == QLatin1String("--")) {
            onlyPositionals = true;
            continue;
        }
        // The name ends at the first '=': "--reply=3" gives "--reply" and "3"; "--a=b=c" gives the
        // value "b=c".
        const qsizetype eq = word.indexOf(QLatin1Char('='));
        const QString name = eq < 0 ? word : word.left(eq);
        const CommandOption* option = findOption(command, name);
        if (option == nullptr) {
            parse.error = QStringLiteral("%1: unknown option %2").arg(command.name, name);
            return parse;
        }
        if (option->valueName.isEmpty()) {
            // A flag written with '=' is refused, even "--yes=".
            if (eq >= 0) {
                parse.error = QStringLiteral("%1: %2 takes no value").arg(command.name, name);
                return parse;
            }
            parse.args.flags << name;
            continue;
        }
        QString value;
        if (eq >= 0) {
            value = word.mid(eq + 1);
        } else if (i + 1 < words.size()) {
            // The next word is taken as the value whatever it looks like, so "--file -h" reads
            // "-h" as a path.
            value = words[++i];
        } else {
            parse.error =
                QStringLiteral("%1: %2 needs %3").arg(command.name, name, option->valueName);
            return parse;
        }
        // A repeated option keeps its last value.
        parse.args.values[name] = value;
    }
    const auto count = parse.args.positionals.size();
    // A negative maxPositionals means no upper limit.
    if (count < command.minPositionals ||
        (command.maxPositionals >= 0 && count > command.maxPositionals)) {
        parse.error = QStringLiteral("%1: wrong number of arguments").arg(command.name);
    }
    return parse;
}

}  // namespace zimu::cli
