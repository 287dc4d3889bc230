#include "cli/terminal_operator.h"

#include "cli/console.h"
#include "cli/notice_clock.h"
#include "link/clock.h"

namespace zimu::cli {

namespace {

QString titled(const QString& title, const QString& text) {
    return title.isEmpty() ? text : title + QStringLiteral(" ") + text;
}

}  // namespace

void TerminalOperator::message(const QString& text, const QString& title, Icon) {
    printErr(titled(title, text));
}

bool TerminalOperator::askYesNo(const QString& text, const QString& title, Icon, DefaultButton,
                                bool) {
    printErr(titled(title, text));
    if (answerYes_) {
        printErr(QStringLiteral("-> Yes (--yes)"));
        return true;
    }
    ++declinedQuestions_;
    printErr(QStringLiteral("-> No (give --yes to answer Yes)"));
    return false;
}

void TerminalOperator::showNotice(const QString& text, int pauseMs) {
    printErr(text);
    // The notice's pause is part of the operation's timing, as in the window.
    noticeClock().sleepMs(pauseMs);
}

void TerminalOperator::showBusyNotice(const QString& text) {
    printErr(text);
}

void TerminalOperator::hideNotice() {}

void TerminalOperator::showReport(const QString& text) {
    printOut(text);
}

std::optional<QString> TerminalOperator::chooseOpenFile(const QString& title, const QStringList&,
                                                        const QString&) {
    if (filesToOpen_.isEmpty()) {
        printErr(title + QStringLiteral(": no file given"));
        return std::nullopt;
    }
    return filesToOpen_.takeFirst();
}

void TerminalOperator::processEvents() {}

}  // namespace zimu::cli
