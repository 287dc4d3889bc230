#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace zimu::cli {

// A line of a help table: the term ("--reply N", "add ADDR DESC") and what it
// means; a help of several lines separates them with '\n'.
struct HelpRow {
    QString term;
    QString help;
};

// An option a command takes after its name: a flag ("--append") or an option
// with a value ("--reply N"). The help says what it does and its default.
struct CommandOption {
    QString name;       // "--reply"
    QString valueName;  // "N"; empty for a flag
    QString help = {};  // "wait for exactly N bytes (1-32000) ..."
};

// The words after the command name that are not options: how the usage line
// shows them, how many there may be, and optionally what each word or form means.
struct CommandArguments {
    static constexpr int kAnyNumber = -1;
    QString usage;  // "HEX", "[ADDR]", "list | add ADDR DESC | ..."
    int min = 0;
    int max = 0;  // kAnyNumber: no upper limit
    std::vector<HelpRow> rows = {};
};

// None: the usage line is the command's name (and its options).
CommandArguments NoArguments();
// Exactly one word: "ADDR".
CommandArguments OneArgument(const QString& name, std::vector<HelpRow> rows = {});
// None or one: shown as "[ADDR]".
CommandArguments OptionalArgument(const QString& name, std::vector<HelpRow> rows = {});
// One or more words, joined by the command: "HEX", "TEXT".
CommandArguments OneOrMoreWords(const QString& name, std::vector<HelpRow> rows = {});
// Anything else: the usage as written, from min to max words.
CommandArguments ArgumentForms(const QString& usage, int min, int max,
                               std::vector<HelpRow> rows = {});

// A command's arguments after parsing: positional words, option values, flags.
struct CommandArgs {
    QStringList positionals;
    std::map<QString, QString> values;
    QStringList flags;

    bool has(const QString& option) const {
        return values.count(option) > 0 || flags.contains(option);
    }
    QString value(const QString& option) const {
        const auto it = values.find(option);
        return it == values.end() ? QString() : it->second;
    }
};

}  // namespace zimu::cli
