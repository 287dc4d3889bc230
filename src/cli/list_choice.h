#pragma once

#include <QString>
#include <QStringList>

#include "cli/command.h"
#include "fields/list_entries.h"  // the lists' texts, as the window shows them

namespace zimu::cli {

// A list option: the entry's index (0 ... n-1) or its text as the list shows it.
// Sets error (when it is still empty) for anything else; value stays as it was.
void ReadListChoice(const CommandArgs& args, const QString& option, const QStringList& entries,
                    int& value, QString& error);

// The help line part that lists a list's entries: `0 "⒈…", 1 "⒉…", ...`.
QString ListEntriesHelp(const QStringList& entries);

}  // namespace zimu::cli
