#pragma once

#include <QByteArray>
#include <QGroupBox>

#include <array>

#include "app/panels/placement.h"
#include "protocol/targets.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace zimu::app {

class WindowServices;

// The target panel `Frame2`: broadcast, one address (the address box `Text1`) or
// the address queue, and the verify option. The choice is stored in "Gb_Dl_Dz.txt".
class TargetPanel : public QGroupBox {
    Q_OBJECT
  public:
    TargetPanel(WindowServices& window, QWidget* parent);

    // Selects option index (0 broadcast, 1 one address, 2 queue), stores it and
    // sets the verify option as the choice wants it.
    void selectOption(int index);
    // The choice restored from "Gb_Dl_Dz.txt" (broadcast when missing or unusable),
    // the options disabled meanwhile.
    void restoreStoredChoice();
    // The option of the current choice checked again, the verify option shown when on.
    void showChoice();
    // After a scan: a broadcast or one-address choice is selected again.
    void reselectAfterScan();
    TargetChoice choice() const { return choice_; }

    void setAddressText(const QString& text);
    QString addressText() const;
    // The targets of a send: the option, the address box, queue and verify option;
    // resolving them notes the address in lastResolved().
    TargetSet targets(const QByteArray& queue) const;
    // The address of the last successful resolution of the window's sends (0 before any).
    LastResolvedAddress& lastResolved() { return lastResolved_; }

  private:
    // The address box Text1 checked on every change.
    void checkTypedAddress();

    WindowServices& window_;
    const Placement at_;
    TargetChoice choice_ = TargetChoice::Broadcast;
    // Written by the resolutions of the TargetSets handed out, off the window's thread.
    mutable LastResolvedAddress lastResolved_;
    std::array<QRadioButton*, 3> targetOptions_;  // Option2(0..2)
    QLineEdit* addressBox_;                       // Text1
    QCheckBox* verifyOption_;                     // Check1 "发送后校验是否成功"
};

}  // namespace zimu::app
