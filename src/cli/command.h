#pragma once

#include <QString>

#include <vector>

#include "cli/options/command_option.h"

namespace zimu::cli {

class Session;

// One command, declared once: its usage line, its help, the program's command
// list and the parsing of its words are all made from this (README.md shows how
// to declare one).
struct Command {
    QString name;                             // "send"
    QString summary;                          // one line for the command list
    CommandArguments arguments = {};          // OneArgument("ADDR"), OneOrMoreWords("HEX"), ...
    std::vector<CommandOption> options = {};  // {"--reply", "N", "wait for exactly N bytes ..."}
    QString description = {};                 // what it does; comes before the tables
    QString notes = {};                       // after the tables: exit status, remarks
    bool needsFonts = false;                  // draws text: runs under a QGuiApplication
    int (*run)(Session& session, const CommandArgs& args) = nullptr;
};

}  // namespace zimu::cli
