#pragma once

#include <QStringList>

#include "operator/operator.h"

namespace zimu::cli {

// The delivery check's list of failed addresses ("3, 7, ") as one line for the
// terminal: "not confirmed by devices 3, 7" ("device 9" for one).
QString NotConfirmedLine(const QString& failed);

// The Operator on a terminal: boxes and notices are printed to stderr (the delivery
// check's box as notConfirmedLine), questions
// are answered from --yes (No otherwise, and said so), files come from arguments.
class TerminalOperator : public Operator {
  public:
    explicit TerminalOperator(bool answerYes) : answerYes_(answerYes) {}

    void message(const QString& text, const QString& title, Icon icon) override;
    bool askYesNo(const QString& text, const QString& title, Icon icon, DefaultButton defaultButton,
                  bool systemModal) override;
    void showNotice(const QString& text, int pauseMs) override;
    void showBusyNotice(const QString& text) override;
    void hideNotice() override;
    void showReport(const QString& text) override;
    std::optional<QString> chooseOpenFile(const QString& title, const QStringList& filters,
                                          const QString& startFolder) override;
    void processEvents() override;

    // The files the next file choices return, in order (from the command's arguments).
    void setFilesToOpen(const QStringList& files) { filesToOpen_ = files; }

    // Texts that are the command's result on stdout when it succeeds ("下载成功！"):
    // a box or notice with one of them is not printed on stderr as well (a notice
    // still pauses).
    void setResultTexts(const QStringList& texts) { resultTexts_ = texts; }

    // How many questions were answered No because --yes was not given.
    int declinedQuestions() const { return declinedQuestions_; }

  private:
    bool answerYes_;
    int declinedQuestions_ = 0;
    QStringList filesToOpen_;
    QStringList resultTexts_;
};

}  // namespace zimu::cli
