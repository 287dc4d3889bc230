/*
 * Turns a list option's value into an entry index, by its text first and then by its number, and
 * builds the help part that names every entry.
 */
#include "cli/list_choice.h"

namespace zimu::cli {

void ReadListChoice(const CommandArgs& args, const QString& option, const QStringList& entries,
                    int& value, QString& error) {
    // An earlier error makes this a no-op, so only the first problem is reported.
    if (!error.isEmpty() || !args.has(option)) {
        return;
    }
    const QString text = args.value(option);
    // The text is looked up first, so an entry whose text is a number wins over the index of that
    // number.
    const qsizetype byText = entries.indexOf(text);
    if (byText >= 0) {
        value = static_cast<int>(byText);
        return;
    }
    bool ok = false;
    const int index = text.toInt(&ok);
    // With 8 entries, "7" gives 7, while "8" or "-1" is refused with "0-7" in the message.
    if (ok && index >= 0 && index < entries.size()) {
        value = index;
        return;
    }
    error = QStringLiteral("%1 needs an entry of the list (0-%2 or its text): %3")
                .arg(option)
                .arg(entries.size() - 1)
                .arg(ListEntriesHelp(entries));
}

QString ListEntriesHelp(const QStringList& entries) {
    QStringList parts;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        parts << QStringLiteral("%1 \"%2\"").arg(i).arg(entries.at(i));
    }
    return parts.join(QStringLiteral(", "));
}

}  // namespace zimu::cli
