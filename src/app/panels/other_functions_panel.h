#pragma once

#include <QGroupBox>
#include <QPoint>

#include <array>

#include "app/panels/placement.h"

class QComboBox;
class QFrame;
class QLabel;

namespace zimu::app {

class ClickableLabel;
class WindowServices;

// The other-functions panel `Frame1`: four groups of numbered items `Label2(0..19)`,
// and on the window around it the heading `Label19` (which records the last
// operation), the help item `Label2(20)`, its frames and separator lines, the
// hidden lists of display items, video source and screen outline, and the toggle
// `Label8` that alternates between this panel and the address book.
class OtherFunctionsPanel : public QGroupBox {
    Q_OBJECT
  public:
    OtherFunctionsPanel(WindowServices& window, QWidget* parent);

    // Start-up: hidden with its decorations, the groups laid out, the lists filled.
    void applyStartLayout();
    // The address book's top (twips): the panel opens just below it.
    void setBookTop(int twips) { bookTopTwips_ = twips; }
    // The toggle stays below the picture editor when that grows (its bottom in pixels,
    // or nothing to keep clear of).
    void keepToggleBelow(int pictureBottom);
    bool isOpen() const;

    // Handlers, named after their controls.
    void Label8_Click();
    void Label2_Click(int index);

  signals:
    // The toggle opened (true) or collapsed (false) the panel; the address book
    // takes the other turn.
    void toggled(bool panelShown);
    // Items that reach the device setup; the baud item's place on the window.
    void baudListAsked(QPoint itemTopLeft);
    void deviceParamsAsked();
    void factoryOptionsAsked();
    void writeAddressAsked();

  private:
    WindowServices& window_;
    const Placement at_;
    bool otherFunctionsShown_ = false;
    int bookTopTwips_ = 4035;
    std::array<QGroupBox*, 4> Frame3;
    std::array<QFrame*, 4> Shape1;
    std::array<ClickableLabel*, 21> Label2;
    QFrame* Shape3;
    QFrame* Shape4;
    QFrame* Line5;
    QFrame* Line6;
    QLabel* Label19;
    QComboBox* Combo20;
    QComboBox* Combo30;
    QComboBox* Combo28;
    ClickableLabel* Label8;
};

}  // namespace zimu::app
