/*
 * Implements the Operator interface for a command-line run: boxes, notices and questions become
 * lines on stderr, reports go to stdout, and file choices are served from a list the command set
 * beforehand. Result texts set by the command keep the same text from also appearing on stderr,
 * and each question declined for want of --yes is counted so the command can tell afterwards.
 */
#include "cli/terminal_operator.h"

#include "cli/console.h"
#include "cli/notice_clock.h"
#include "link/clock.h"
#include "operations/delivery_check.h"

namespace zimu::cli {

namespace {

QString Titled(const QString& title, const QString& text) {
    // An empty title yields the text alone, with no leading space.
    return title.isEmpty() ? text : title + QStringLiteral(" ") + text;
}

}  // namespace

QString NotConfirmedLine(const QString& failed) {
    QStringList addresses;
    // The count of parsed numbers chooses "device" or "devices".
    for (const int address : FailedAddressNumbers(failed)) {
        addresses << QString::number(address);
    }
    return QStringLiteral("not confirmed by %1 %2")
        .arg(addresses.size() == 1 ? QStringLiteral("device") : QStringLiteral("devices"),
             addresses.join(QStringLiteral(", ")));
}

// The icon has no terminal form and is ignored.
void TerminalOperator::message(const QString& text, const QString& title, Icon) {
    if (title == DeliveryFailuresTitle()) {
        // The window's list ("3, 7, ") says little on a terminal: one plain line.
        PrintErr(NotConfirmedLine(text));
        return;
    }
    // A text the command will print as its result on stdout is not echoed on stderr.
    if (!resultTexts_.contains(text)) {
        PrintErr(Titled(title, text));
    }
}

// Default button and modality mean nothing on a terminal; the answer depends only on answerYes_.
bool TerminalOperator::askYesNo(const QString& text, const QString& title, Icon, DefaultButton,
                                bool) {
    PrintErr(Titled(title, text));
    if (answerYes_) {
        PrintErr(QStringLiteral("-> Yes (--yes)"));
        return true;
    }
    ++declinedQuestions_;
    PrintErr(QStringLiteral("-> No (give --yes to answer Yes)"));
    return false;
}

void TerminalOperator::showNotice(const QString& text, int pauseMs) {
    if (!resultTexts_.contains(text)) {
        PrintErr(text);
    }
    // The notice's pause is part of the operation's timing, as in the window.
    NoticeClock().sleepMs(pauseMs);
}

void TerminalOperator::showBusyNotice(const QString& text) {
    PrintErr(text);
}

// Notices are printed lines, so there is nothing to take down.
void TerminalOperator::hideNotice() {}

void TerminalOperator::showReport(const QString& text) {
    PrintOut(text);
}

// Filters and start folder are ignored; each call consumes one file, and once the list is empty
// every choice is cancelled with a line naming the dialog title.
std::optional<QString> TerminalOperator::chooseOpenFile(const QString& title, const QStringList&,
                                                        const QString&) {
    if (filesToOpen_.isEmpty()) {
        PrintErr(title + QStringLiteral(": no file given"));
        return std::nullopt;
    }
    return filesToOpen_.takeFirst();
}

void TerminalOperator::processEvents() {}

}  // namespace zimu::cli
