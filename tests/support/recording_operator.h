#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "operator/operator.h"

namespace zimu::test {

// An Operator that records everything shown to it and answers questions and
// file choices from scripted queues (Yes when the queue is empty, unless
// defaultAnswer says otherwise).
class RecordingOperator : public Operator {
  public:
    struct Shown {
        enum class Kind { Message, Question, Notice, BusyNotice, HideNotice, Report, FileChoice };
        Kind kind;
        QString text;
        QString title;
        Icon icon = Icon::None;
        DefaultButton defaultButton = DefaultButton::Yes;
        int pauseMs = 0;
    };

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

    // Scripted answers, used in order.
    std::deque<bool> answers;
    bool defaultAnswer = true;
    std::deque<std::optional<QString>> files;

    // Runs while a message box is up (after it was recorded): what else the
    // person sees at that moment.
    std::function<void(const Shown& box)> whileMessageShown;

    std::vector<Shown> shown;
    int processEventsCalls = 0;

    // Texts of everything of one kind, in order.
    QStringList texts(Shown::Kind kind) const;
    QStringList messages() const { return texts(Shown::Kind::Message); }
    void clear() { shown.clear(); }
};

}  // namespace zimu::test
