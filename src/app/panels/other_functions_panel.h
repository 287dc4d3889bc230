#pragma once

#include <QGroupBox>
#include <QPoint>

#include <cstdint>
#include <optional>

#include <array>
#include <functional>

#include "app/panels/placement.h"

class QComboBox;
class QFrame;
class QLabel;

namespace zimu::app {}  // namespace zimu::app

namespace zimu {
class Operator;
class SerialLink;
struct OperationResult;
struct TargetSet;
}  // namespace zimu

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
    // The address book's top (twips): the panel opens just below it, and an open
    // panel moves along.
    void setBookTop(int twips);
    // The toggle stays below the lowest panel shown (lowestBottom: the lowest bottom
    // edge of the other panels in pixels), out of sight as at start-up.
    void keepToggleBelow(int lowestBottom);
    bool isOpen() const;

    // The toggle Label8: opens or collapses the panel (the address book takes the other turn).
    void toggle();
    // The numbered item Label2(index), 0-19, or its help item 20.
    void runItem(int index);
    // The video-source list dropped down under the panel's heading.
    void dropVideoSourceList();
    // The item whose caption is red under the pointer (0-20), or nothing.
    std::optional<int> highlightedItem() const;

  signals:
    // The toggle opened (true) or collapsed (false) the panel; the address book
    // takes the other turn (emitted once the panel is laid out).
    void toggled(bool panelShown);
    // Items that reach the device setup; the baud item's place on the window.
    void baudListAsked(QPoint itemTopLeft);
    void deviceParamsAsked();
    void factoryOptionsAsked();
    void writeAddressAsked();

  protected:
    // The pointer over an item paints it red; over the panel's background it clears.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void highlightItem(int index);
    void clearHighlight();
    // The panel, its heading, help item, frames and lines under the book's top.
    void placeBelowBookTop();
    // One device command to the targets as they stand now, off the window's thread.
    void sendToTargets(
        const std::function<OperationResult(SerialLink&, Operator&, const TargetSet&)>& send);
    // The address box's address, or nothing after its message was shown.
    std::optional<std::uint8_t> addressForReadBack();
    void showStaticCaption();    // ⒊
    void showCaptionInfo();      // ⒎
    void dropDisplayItemList();  // ⒍
    bool portChosen() const;
    // The display-item and video-source choices (the lists' selections).
    void sendDisplayItems();  // Combo20
    void sendVideoSource();   // Combo30

    WindowServices& window_;
    const Placement at_;
    bool otherFunctionsShown_ = false;
    // The highlighted item as 128 + its index; below 128 none is highlighted.
    int highlight_ = 0;
    int bookTopTwips_ = 4035;
    std::array<QGroupBox*, 4> groupFrames_;  // Frame3
    std::array<QFrame*, 4> groupBoxes_;      // Shape1: the drawn box of each group
    std::array<ClickableLabel*, 21> items_;  // Label2: the items, 20 the help item
    QFrame* headingBox_;                     // Shape3
    QFrame* helpItemBox_;                    // Shape4
    QFrame* upperLine_;                      // Line5
    QFrame* lowerLine_;                      // Line6
    QLabel* heading_;                        // Label19 "其它功能"
    QComboBox* displayItemList_;             // Combo20
    QComboBox* videoSourceList_;             // Combo30
    QComboBox* screenOutlineList_;           // Combo28
    ClickableLabel* toggleLabel_;            // Label8 "打开其它功能"
};

}  // namespace zimu::app
