#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace zimu::cli {

class Session;

// An option a command takes after its name: a flag ("--append") or an option
// with a value ("--reply N").
struct CommandOption {
    QString name;       // "--reply"
    QString valueName;  // "N"; empty for a flag
};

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

// One entry of the command table. To add a command: one file in commands/ that
// defines its Command, and one line in command_table.cpp.
struct Command {
    QString name;     // "send"
    QString usage;    // "send HEX [--reply N --timeout MS]"
    QString summary;  // one line for the command list
    QString help;     // what it does, its options, its exit status
    std::vector<CommandOption> options;
    int minPositionals = 0;
    int maxPositionals = 0;   // -1: any number
    bool needsFonts = false;  // draws text: runs under a QGuiApplication
    int (*run)(Session& session, const CommandArgs& args) = nullptr;
};

}  // namespace zimu::cli
