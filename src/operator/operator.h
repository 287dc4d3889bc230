#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zimu {

// Everything an operation asks of the person at the machine goes through here:
// message boxes, yes/no questions, the notice box, reports, file choices and
// event processing. The window answers with real boxes, zimu-cli on the
// terminal, tests with a recording fake whose answers are scripted.
class Operator {
  public:
    enum class Icon { None, Error, Warning, Question, Information };
    enum class DefaultButton { Yes, No };

    virtual ~Operator() = default;

    // A modal message box with the "OK" button.
    virtual void message(const QString& text, const QString& title, Icon icon) = 0;

    // A Yes/No box; true for Yes. systemModal mirrors the boxes that must stay on top.
    virtual bool askYesNo(const QString& text, const QString& title, Icon icon,
                          DefaultButton defaultButton, bool systemModal = false) = 0;

    // The yellow notice box: shown, a beep, a blocking pause of pauseMs, hidden.
    virtual void showNotice(const QString& text, int pauseMs) = 0;
    // The notice box shown until hideNotice().
    virtual void showBusyNotice(const QString& text) = 0;
    virtual void hideNotice() = 0;

    // The report viewer; the main window stays disabled until it is closed.
    virtual void showReport(const QString& text) = 0;

    // A file to open, or nothing when the operator cancels. filters as in
    // QFileDialog ("图片文件 (*.bmp *.jpg)"); the choice starts in startFolder.
    virtual std::optional<QString> chooseOpenFile(const QString& title, const QStringList& filters,
                                                  const QString& startFolder) = 0;

    // Lets pending user-interface events run (the places where the program
    // explicitly allows it: WaitSent, notices, countdown ticks).
    virtual void processEvents() = 0;

    // How far a long operation has got: done of total steps (pieces written,
    // addresses asked, rates tried). Shown as a progress bar where there is one.
    virtual void showProgress(int done, int total) {
        static_cast<void>(done);
        static_cast<void>(total);
    }
};

}  // namespace zimu
