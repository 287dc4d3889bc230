/*
 * Runs the `book` command: it loads the address book from the session's folder, dispatches on the
 * first word to list, add, modify, delete or check, and maps each outcome to an exit status. The
 * command checks word counts, turns row numbers from 1-based into indexes and applies the
 * address-box check. The AddressBook methods do the edits with the session's operator, which shows
 * their messages and questions. Self gives the command's declaration for usage messages.
 */
#include "cli/command_support.h"
#include "cli/command_table.h"
#include "cli/console.h"
#include "cli/exit_status.h"
#include "cli/session.h"
#include "devices/address_book.h"
#include "fields/address_fields.h"

namespace zimu::cli {

namespace {

// Declared here so the helpers below can name the command before its definition.
const Command& Self();

// "1\t[x]\t7\tlobby": row number from 1, check mark, address, description.
QString RowLine(int row, const AddressRow& entry) {
    // The multi-argument arg fills %2 to %4 in one pass, so a '%' in an address or description is
    // not substituted again.
    return QStringLiteral("%1\t%2\t%3\t%4")
        .arg(row)
        .arg(entry.checked ? QStringLiteral("[x]") : QStringLiteral("[ ]"), entry.address,
             entry.description);
}

int ListBook(const AddressBook& book) {
    // The first line is the caption BookCaptionAfterLoad gives for the row count.
    QStringList lines{BookCaptionAfterLoad(book.size())};
    for (int i = 0; i < book.size(); ++i) {
        lines << RowLine(i + 1, book.rows()[i]);
    }
    PrintOut(lines.join(QLatin1Char('\n')));
    return kExitOk;
}

// ROW as the list numbers it (from 1), as an index from 0.
std::optional<int> RowIndex(const AddressBook& book, const QString& text) {
    bool ok = false;
    // For a book of 3 rows, "3" gives index 2; "0", "4" and "x" are refused.
    const int row = text.toInt(&ok);
    if (!ok || row < 1 || row > book.size()) {
        return std::nullopt;
    }
    return row - 1;
}

int BadRow(const AddressBook& book, const QString& text) {
    return BadUsage(Self(), QStringLiteral("no row %1: the book has %2 rows (see `book list`)")
                                .arg(text)
                                .arg(book.size()));
}

// The address box refuses some texts as they are typed (and resets itself to
// "0"); a script's address is refused instead of being replaced.
bool AddressBoxAccepts(Session& session, const QString& address) {
    const FieldCheck check = CheckBookAddressBox(address);
    // The check's message is shown through the operator before its verdict is used.
    check.show(session.op());
    return check.accepted;
}

int EditStatus(const BookEdit& edit) {
    if (edit.done) {
        PrintOut(edit.caption);
        return kExitOk;
    }
    // Not done: a failed save gives 1; refused input or a declined question gives 2.
    return edit.saveFailed ? kExitDeviceFailure : kExitBadUsage;
}

int WrongArgs(const QString& usage) {
    return BadUsage(Self(), QStringLiteral("give: book %1").arg(usage));
}

int RunBook(Session& session, const CommandArgs& args) {
    const QStringList& words = args.positionals;
    // Precondition: at least one positional word.
    const QString action = words.first();
    AddressBook book = AddressBook::load(session.folder());

    if (action == QLatin1String("list")) {
        return words.size() == 1 ? ListBook(book) : WrongArgs(QStringLiteral("list"));
    }
    if (action == QLatin1String("add")) {
        if (words.size() != 3) {
            return WrongArgs(QStringLiteral("add ADDR DESC"));
        }
        // The address is checked before book.add, so a refused text never reaches the book.
        if (!AddressBoxAccepts(session, words[1])) {
            return kExitBadUsage;
        }
        return EditStatus(book.add(words[1], words[2], session.op()));
    }
    if (action == QLatin1String("modify")) {
        if (words.size() != 4) {
            return WrongArgs(QStringLiteral("modify ROW ADDR DESC"));
        }
        // The row is checked before the address, so a bad row is reported first.
        const auto row = RowIndex(book, words[1]);
        if (!row) {
            return BadRow(book, words[1]);
        }
        if (!AddressBoxAccepts(session, words[2])) {
            return kExitBadUsage;
        }
        return EditStatus(book.modify(*row, words[2], words[3], session.op()));
    }
    if (action == QLatin1String("delete")) {
        if (words.size() != 2) {
            return WrongArgs(QStringLiteral("delete ROW"));
        }
        const auto row = RowIndex(book, words[1]);
        if (!row) {
            return BadRow(book, words[1]);
        }
        // remove asks its question through the operator; NotSaved gives 1, while NoSuchRow and
        // Declined fall through to 2.
        switch (book.remove(*row, session.op())) {
            case AddressBook::Removal::Removed:
                return kExitOk;
            case AddressBook::Removal::NotSaved:  // the file could not be written (shown)
                return kExitDeviceFailure;
            case AddressBook::Removal::NoSuchRow:
            case AddressBook::Removal::Declined:
                break;
        }
        return kExitBadUsage;
    }
    if (action == QLatin1String("check")) {
        // Only exactly three words with "on" or "off" pass; any other word or count is a usage
        // error.
        const bool on = words.size() == 3 && words[2] == QLatin1String("on");
        const bool off = words.size() == 3 && words[2] == QLatin1String("off");
        if (!on && !off) {
            return WrongArgs(QStringLiteral("check ROW on|off"));
        }
        const auto row = RowIndex(book, words[1]);
        if (!row) {
            return BadRow(book, words[1]);
        }
        if (!book.setChecked(*row, on, session.op())) {
            return kExitDeviceFailure;
        }
        // The row as it stands now, as `book list` shows it.
        PrintOut(RowLine(*row + 1, book.rows()[static_cast<std::size_t>(*row)]));
        return kExitOk;
    }
    // A first word matching no action is reported after all the actions are tried.
    return BadUsage(Self(), QStringLiteral("unknown book action %1").arg(action));
}

const Command& Self() {
    // Built once, so BadUsage always receives the same declaration.
    static const Command command = BookCommand();
    return command;
}

}  // namespace

Command BookCommand() {
    // The limits 1 and 4 span the word counts of the forms, from `list` to `modify ROW ADDR DESC`.
    return {
        .name = QStringLiteral("book"),
        .summary = QStringLiteral("the address book (\"data.txt\") and its queue marks"),
        .arguments = ArgumentForms(
            QStringLiteral(
                "list | add ADDR DESC | modify ROW ADDR DESC | delete ROW | check ROW on|off"),
            1, 4,
            {{QStringLiteral("list"),
              QStringLiteral("the caption, then one line per row: ROW, [x] when the\n"
                             "row is in the address queue, ADDR, DESC (tab-separated)")},
             {QStringLiteral("add ADDR DESC"),
              QStringLiteral("a new row (ADDR 0-254; a description of more than 33\n"
                             "characters keeps its first 30); prints the new caption")},
             {QStringLiteral("modify ROW ADDR DESC"),
              QStringLiteral("replaces row ROW (from 1; DESC up to 60 characters)")},
             {QStringLiteral("delete ROW"),
              QStringLiteral("removes row ROW after the question (give --yes)")},
             {QStringLiteral("check ROW on|off"),
              QStringLiteral("puts row ROW into the address queue or takes it out;\n"
                             "prints the row as `book list` shows it")}}),
        .description = QStringLiteral(
            "The address book of the devices on the line, as the window's list shows it."),
        .notes = QStringLiteral(
            "Addresses are compared as text: \"5\" and \"005\" are two rows. Refused input\n"
            "gives the window's message and exit status 2; a file that cannot be written 1."),
        .run = RunBook,
    };
}

}  // namespace zimu::cli
