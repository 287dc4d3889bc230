#pragma once

#include <functional>

#include "operator/operator.h"

class QObject;

namespace zimu::app {

// Lets a device operation run off the window's thread: every box, question,
// notice and file choice it asks for is shown on the window's thread, and the
// operation waits for the answer. Called on the window's thread it passes
// straight through. Progress goes across without waiting, so it never slows
// the writes it reports on.
class GuiThreadOperator : public Operator {
  public:
    // guiObject lives on the window's thread; inner does the showing there.
    // showProgress, when given, draws the progress there (and inner hears it too).
    GuiThreadOperator(Operator& inner, QObject& guiObject,
                      std::function<void(int done, int total)> showProgress = {});

    void message(const QString& text, const QString& title, Icon icon) override;
    bool askYesNo(const QString& text, const QString& title, Icon icon, DefaultButton defaultButton,
                  bool systemModal = false) override;
    void showNotice(const QString& text, int pauseMs) override;
    void showBusyNotice(const QString& text) override;
    void hideNotice() override;
    void showReport(const QString& text) override;
    std::optional<QString> chooseOpenFile(const QString& title, const QStringList& filters,
                                          const QString& startFolder) override;
    // Off the window's thread there is nothing to run: the window runs its own events.
    void processEvents() override;
    void showProgress(int done, int total) override;

    // Runs work on the window's thread and waits for it (directly when already there).
    void onGuiThread(const std::function<void()>& work);

    // What the window adds below the text of a box that reports (no icon, or the
    // error icon), asked on the operation's thread as the box is shown; empty: nothing.
    void setMessageNote(std::function<QString()> note);

  private:
    bool onGuiThreadNow() const;

    Operator& inner_;
    QObject& guiObject_;
    std::function<void(int, int)> progress_;
    std::function<QString()> note_;
};

}  // namespace zimu::app
