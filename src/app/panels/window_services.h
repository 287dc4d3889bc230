#pragma once

#include <QSize>
#include <QString>

#include <functional>

#include "protocol/targets.h"

class QLineEdit;
class QWidget;

namespace zimu {
class Operator;
class ProgramFolder;
class SerialLink;
}  // namespace zimu

namespace zimu::app {

class GuiThreadOperator;
class Twips;

// What a panel may use of the window it sits in. The main window implements it;
// panels never reach into each other's controls through it.
class WindowServices {
  public:
    virtual ~WindowServices() = default;

    // Boxes, questions and notices on the window's thread.
    virtual Operator& op() = 0;
    // The Operator that device operations get: usable from their own thread.
    virtual GuiThreadOperator& deviceOp() = 0;
    virtual SerialLink& link() = 0;
    virtual const ProgramFolder& folder() const = 0;
    virtual const Twips& twips() const = 0;
    // The window's inner area: where the controls a panel keeps outside its frame sit.
    virtual QWidget* surface() const = 0;

    // Runs a device operation off the window's thread and returns when it has ended.
    virtual void runOffThread(const std::function<void()>& work) = 0;
    virtual void showHelp(const QString& fileName, const QString& topic) = 0;
    // A read-back report in the dialog window with its caption, the window and its
    // text area sized in twips; the main window stays usable. hide... takes it away.
    virtual void showReadBackReport(const QString& title, const QString& text, QSize windowTwips,
                                    QSize textTwips) = 0;
    virtual void hideReadBackReport() = 0;
    // The second window is up (splash during start-up, or a dialog): list handlers
    // that would send only update their labels then.
    virtual bool secondWindowShown() const = 0;
    // The targets as a send takes them now (target panel and address book).
    virtual TargetSet targets() const = 0;
    // Where the sends' target resolutions note their address (the target panel keeps
    // it): the keypad's style frame goes to the last one.
    virtual LastResolvedAddress& lastResolved() = 0;
    // The address box `Text1` as typed.
    virtual QString addressBoxText() const = 0;
    virtual int sendMode() const = 0;
    // Counts a display time down in box, one tick a second.
    virtual void startCountdown(int seconds, QLineEdit* box) = 0;
};

}  // namespace zimu::app
