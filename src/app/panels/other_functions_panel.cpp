// The other-functions panel and its toggle. The items that reach the device
// setup are handed on as signals; the window decides who answers them.
#include "app/panels/other_functions_panel.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>

#include <algorithm>
#include <vector>

#include "app/clickable_label.h"
#include "app/control_lists.h"
#include "app/gui_thread_operator.h"
#include "app/panel_colours.h"
#include "app/panels/window_services.h"
#include "app/widget_factory.h"
#include "link/serial_link.h"
#include "operations/other_functions.h"
#include "readback/caption_info_report.h"
#include "readback/static_caption_readback.h"
#include "settings/file_names.h"

namespace zimu::app {

namespace {

// The toggle's text is the panel's only record of being open: isOpen and toggle compare the
// label's text with this string, so any other text, including the text the label starts with,
// counts as closed.
const QString kCollapse = QStringLiteral("收起其他功能");
const QString kOpen = QStringLiteral("打开其他功能");

// The report windows (twips): the caption information is long, the static caption short.
constexpr QSize kCaptionInfoWindow(8595, 9495);
// Each text area is 300 twips narrower and 900 twips shorter than its window: 8595 − 8295 and 5595
// − 5295 are both 300, and 9495 − 8595 and 4005 − 3105 are both 900.
constexpr QSize kCaptionInfoText(8295, 8595);
constexpr QSize kStaticCaptionWindow(5595, 4005);
constexpr QSize kStaticCaptionText(5295, 3105);

// Only the WindowText role of a copy of the label's palette changes, so the label's other colours
// stay. The same call paints the red highlight and restores the plain caption.
void PaintCaption(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

}  // namespace

// Only the four groups and their items are children of this box. The heading, the help item, the
// boxes, the lines, the three lists and the toggle go on the parent window, so they stay
// independent of the panel being hidden.
OtherFunctionsPanel::OtherFunctionsPanel(WindowServices& window, QWidget* parent)
    : QGroupBox(QStringLiteral("其它"), parent), window_(window), at_(window.twips()) {
    setObjectName(QStringLiteral("Frame1"));

    // Items by group, top to bottom; the index (not the place) selects the action.
    const std::array<std::array<int, 5>, 4> groups = {
        {{10, 5, 6, 7, 9}, {11, 8, 2, 3, 4}, {0, 1, 12, 13, 14}, {15, 16, 17, 18, 19}}};
    // Entries are in item-index order, not in display order. The circled number gives the place an
    // item is shown in: index 10, "⒈", is the first item of group 0.
    const std::array<QString, 20> captions = {QStringLiteral("⒒ 取消间歇滚动"),
                                              QStringLiteral("⒓ 恢复间歇滚动"),
                                              QStringLiteral("⒏ 关闭字幕"),
                                              QStringLiteral("⒐ 恢复字幕"),
                                              QStringLiteral("⒑ 设备重启"),
                                              QStringLiteral("⒉ 修改波特率"),
                                              QStringLiteral("⒊ 指定地址静止字幕"),
                                              QStringLiteral("⒋ 读出设备参数"),
                                              QStringLiteral("⒎ 指定地址当前字幕信息"),
                                              QStringLiteral("⒌ 恢复出厂"),
                                              QStringLiteral("⒈ 修改设备地址"),
                                              QStringLiteral("⒍ 设置开机字幕显示项目"),
                                              QStringLiteral("⒔ 关闭静止字幕"),
                                              QStringLiteral("⒕ 打开静止字幕"),
                                              QStringLiteral("⒖ 打开滚动"),
                                              QStringLiteral("⒗ 关闭台标/角标"),
                                              QStringLiteral("⒘ 打开台标/角标"),
                                              QStringLiteral("⒙ 关滚动及其间歇功能"),
                                              QStringLiteral("⒚ 开滚动及其间歇功能"),
                                              QStringLiteral("⒛ 不停滚动")};
    // Group g starts at 60 + g × 2920 twips, that is at 60, 2980, 5900 and 8820. The last group
    // ends at 11680, inside the panel's 12000.
    for (int g = 0; g < 4; ++g) {
        groupFrames_[g] = Named<QGroupBox>(IndexedName(QStringLiteral("Frame3"), g), this);
        at_.place(groupFrames_[g], 60 + g * (2860 + 60), 100, 2860, 2350);
        groupBoxes_[g] = NamedBox(IndexedName(QStringLiteral("Shape1"), g), groupFrames_[g]);
        at_.place(groupBoxes_[g], 120, 60, 2200, 2200);
        for (int i = 0; i < 5; ++i) {
            // The place in a group maps to the item's index: group 1, place 2 gives index 2, "⒏
            // 关闭字幕".
            const int index = groups[g][i];
            items_[index] = Named<ClickableLabel>(IndexedName(QStringLiteral("Label2"), index),
                                                  captions[index], groupFrames_[g]);
            items_[index]->setCursor(Qt::PointingHandCursor);
            // Item tops step by 420 twips from 160: 160, 580, 1000, 1420 and 1840. The last item
            // ends at 2170, inside the drawn box, which runs from 60 to 2260.
            at_.place(items_[index], 200, 160 + i * 420, 2600, 330);
            // As wide as its text: the item stays inside its group's box.
            items_[index]->resize(items_[index]->sizeHint().width(), items_[index]->height());
        }
    }
    // Around the panel, on the window.
    items_[20] = Named<ClickableLabel>(IndexedName(QStringLiteral("Label2"), 20),
                                       QStringLiteral("使用帮助"), parent);
    items_[20]->setCursor(Qt::PointingHandCursor);
    // The help item starts at the heading's top, 4035 twips. placeBelowBookTop moves both of them
    // later, relative to the address book.
    at_.place(items_[20], 10700, 4035, 1000, 300);

    // runItem rewrites this text to name the last item run.
    heading_ = Named<QLabel>(QStringLiteral("Label19"), QStringLiteral("其它功能"), parent);
    at_.place(heading_, 240, 4035, 4000, 300);
    headingBox_ = NamedBox(QStringLiteral("Shape3"), parent);
    at_.place(headingBox_, 180, 4005, 4200, 330);
    helpItemBox_ = NamedBox(QStringLiteral("Shape4"), parent);
    at_.place(helpItemBox_, 10640, 4005, 1100, 330);
    upperLine_ = NamedLine(QStringLiteral("Line5"), parent);
    lowerLine_ = NamedLine(QStringLiteral("Line6"), parent);
    at_.place(upperLine_, 0, 3960, 12000, 30);
    at_.place(lowerLine_, 0, 6900, 12000, 30);

    // The three lists are never shown themselves. Their popups are dropped beside an item or under
    // the heading, and screenOutlineList_ gets no connection here.
    displayItemList_ = Named<QComboBox>(QStringLiteral("Combo20"), parent);
    displayItemList_->hide();
    videoSourceList_ = Named<QComboBox>(QStringLiteral("Combo30"), parent);
    videoSourceList_->addItems(VideoSourceEntries());
    videoSourceList_->hide();
    screenOutlineList_ = Named<QComboBox>(QStringLiteral("Combo28"), parent);
    screenOutlineList_->addItems(ScreenOutlineEntries());
    screenOutlineList_->hide();

    // Its text differs from kCollapse, so isOpen reports the panel closed until the first toggle.
    toggleLabel_ =
        Named<ClickableLabel>(QStringLiteral("Label8"), QStringLiteral("打开其它功能"), parent);
    toggleLabel_->setCursor(Qt::PointingHandCursor);
    // keepToggleBelow uses the same designed top of 470 as the lowest place for this label.
    at_.moveTo(toggleLabel_, FromPx96(12), FromPx96(470));

    // activated is emitted only for a choice the user makes. The setCurrentIndex calls in
    // applyStartLayout therefore send nothing to the device.
    connect(displayItemList_, &QComboBox::activated, this, &OtherFunctionsPanel::sendDisplayItems);
    connect(videoSourceList_, &QComboBox::activated, this, &OtherFunctionsPanel::sendVideoSource);
    connect(toggleLabel_, &ClickableLabel::clicked, this, &OtherFunctionsPanel::toggle);
    // The index is captured by value for each label, and the loop includes the help item 20.
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        connect(items_[i], &ClickableLabel::clicked, this, [this, i] { runItem(i); });
    }
    // Moves are heard without a button held: over the items and over the background
    // around them (the panel, its groups and their drawn boxes).
    std::vector<QWidget*> hovered(items_.begin(), items_.end());
    // The panel and its frames are filtered too, so a move off an item onto the background clears
    // the red caption.
    hovered.push_back(this);
    hovered.insert(hovered.end(), groupFrames_.begin(), groupFrames_.end());
    hovered.insert(hovered.end(), groupBoxes_.begin(), groupBoxes_.end());
    for (QWidget* w : hovered) {
        // Without mouse tracking, MouseMove arrives only while a button is held.
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
}

bool OtherFunctionsPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        // The watched object's pointer is compared with each item pointer. A watched object that
        // is not an item is the background.
        const auto item = std::find(items_.begin(), items_.end(), watched);
        if (item != items_.end()) {
            highlightItem(static_cast<int>(item - items_.begin()));
            // Taken here: a label leaves moves to its parent, the background.
            return true;
        }
        clearHighlight();
    }
    // Events other than moves, and moves over the background, go on to the base filter unchanged.
    return QGroupBox::eventFilter(watched, event);
}

void OtherFunctionsPanel::highlightItem(int index) {
    // A move within the item already highlighted returns here, so its caption is not repainted on
    // every pixel. For item 7, highlight_ holds 135.
    if (highlight_ == 128 + index) {
        return;
    }
    clearHighlight();
    PaintCaption(items_[index], QColor(255, 0, 0));
    highlight_ = 128 + index;
}

void OtherFunctionsPanel::clearHighlight() {
    if (highlight_ >= 128) {
        // The previous item comes from the offset: 135 − 128 selects items_[7]. It gets back the
        // palette's ButtonText colour.
        QLabel* previous = items_[highlight_ - 128];
        PaintCaption(previous, previous->palette().color(QPalette::ButtonText));
    }
    highlight_ = 0;
}

std::optional<int> OtherFunctionsPanel::highlightedItem() const {
    if (highlight_ < 128) {
        return std::nullopt;
    }
    return highlight_ - 128;
}

void OtherFunctionsPanel::applyStartLayout() {
    // The video-source list stays disabled until dropVideoSourceList enables it.
    videoSourceList_->setEnabled(false);
    videoSourceList_->setCurrentIndex(0);
    // Resetting this flag makes the next toggle show the heading and help item.
    otherFunctionsShown_ = false;
    for (QWidget* w : std::initializer_list<QWidget*>{this, upperLine_, lowerLine_, helpItemBox_,
                                                      headingBox_, heading_, items_[20]}) {
        w->hide();
    }
    for (int i = 0; i < 4; ++i) {
        // Each group keeps its x and height but moves to y 10 and becomes 2885 twips wide.
        // placeBelowBookTop later sets y to groupsTop and width to 2860.
        const QRect r = at_.rectTwips(groupFrames_[i]);
        at_.place(groupFrames_[i], r.x(), 10, 2885, r.height());
        groupFrames_[i]->setFlat(true);
        // The frames lose their own border; the orange drawn box (Shape1) gives each group its
        // visible outline.
        groupFrames_[i]->setStyleSheet(QStringLiteral("QGroupBox { border: 0px; }"));
        // Transparent, so it always shows Frame1's own background.
        groupFrames_[i]->setAutoFillBackground(false);
        const QRect s = at_.rectTwips(groupBoxes_[i]);
        at_.place(groupBoxes_[i], s.x(), s.y(), 2200, s.height());
        groupBoxes_[i]->setStyleSheet(QStringLiteral("border: 1px solid rgb(255, 128, 0);"));
    }
    // Clearing first keeps repeated start-ups from adding the entries twice. Entry 7 is then the
    // selection.
    displayItemList_->clear();
    displayItemList_->addItems(DisplayItemEntries());
    displayItemList_->setCurrentIndex(7);
    screenOutlineList_->setCurrentIndex(0);
}

void OtherFunctionsPanel::setBookTop(int twips) {
    bookTopTwips_ = twips;
    // A closed panel only stores the value; toggle places it when it opens.
    if (isOpen()) {
        placeBelowBookTop();
    }
}

void OtherFunctionsPanel::keepToggleBelow(int lowestBottom) {
    int lowest = lowestBottom;
    // The caller's lowest bottom is widened by this panel and its lower line, but only if they are
    // shown. All values are in pixels.
    for (const QWidget* w : std::initializer_list<const QWidget*>{this, lowerLine_}) {
        if (!w->isHidden()) {
            lowest = std::max(lowest, w->geometry().bottom());
        }
    }
    // Clear of the window's margin below the lowest panel: the toggle stays out of sight.
    const int designedTop = at_.twips().px(FromPx96(470));
    // Example: with the designed top at 470 px and the lowest bottom at 500 px, the toggle goes to
    // 506. With nothing below 464, it stays at 470.
    const int toggleTop = std::max(designedTop, lowest + 6);
    // A label already above designedTop − 1 is left where it is. Within one pixel of the designed
    // top or below it, the label follows.
    if (toggleLabel_->y() != toggleTop && toggleLabel_->y() >= designedTop - 1) {
        toggleLabel_->move(toggleLabel_->x(), toggleTop);
    }
}

bool OtherFunctionsPanel::isOpen() const {
    return toggleLabel_->text() == kCollapse;
}

void OtherFunctionsPanel::placeBelowBookTop() {
    // With the default book top of 4035 twips, the panel's top is 4335.
    const int top = bookTopTwips_ + 300;
    // The groups start below the panel's caption "其它", and the panel is as much
    // taller, so that they cover neither the caption nor their own lower edge.
    const int groupsTop = std::max(100, at_.twips().tw(contentsRect().top() + 1));
    // The panel grows by as much as the groups moved down: groupsTop 250 gives a height of 2700
    // instead of 2550.
    const int height = 2550 + (groupsTop - 100);
    for (int i = 0; i < 4; ++i) {
        const QRect r = at_.rectTwips(groupFrames_[i]);
        at_.place(groupFrames_[i], 60 + i * (2860 + 60), groupsTop, 2860, r.height());
    }
    at_.place(this, 0, top, 12000, height);
    // The decorations hang from top. The upper line is 420 above it, and the heading and help item
    // are 330 above. Their boxes start 360 above and end 30 above top. The lower line is 30 below
    // the panel's bottom. For top 4335 the upper line is at 3915 and the heading at 4005.
    at_.place(upperLine_, 0, top - 420, 12000, 30);
    at_.place(lowerLine_, 0, top + height + 30, 12000, 30);
    at_.moveTo(items_[20], 10700, top - 330);
    at_.moveTo(heading_, 240, top - 330);
    at_.place(headingBox_, 180, top - 360, 4200, 330);
    at_.place(helpItemBox_, 10640, top - 360, 1100, 330);
}

void OtherFunctionsPanel::toggle() {
    // The direction is decided from the text before it changes, and the same value is emitted at
    // the end.
    const bool opening = toggleLabel_->text() != kCollapse;
    if (opening) {
        toggleLabel_->setText(kCollapse);
        toggleLabel_->adjustSize();
        placeBelowBookTop();
        SetPanelBackground(this, InactiveTitleBarColour());
        upperLine_->show();
        lowerLine_->show();
        show();
    } else {
        toggleLabel_->setText(kOpen);
        toggleLabel_->adjustSize();
        hide();
        upperLine_->hide();
        lowerLine_->hide();
    }
    // This flag alternates on each call regardless of opening. After applyStartLayout it is false,
    // so the first toggle shows the heading and help item.
    if (otherFunctionsShown_) {
        otherFunctionsShown_ = false;
        for (QWidget* w : std::initializer_list<QWidget*>{this, helpItemBox_, headingBox_, heading_,
                                                          items_[20]}) {
            w->hide();
        }
    } else {
        otherFunctionsShown_ = true;
        for (QWidget* w :
             std::initializer_list<QWidget*>{this, headingBox_, heading_, items_[20]}) {
            w->show();
            w->raise();
        }
    }
    // The signal is emitted last, so listeners see the panel's final geometry and visibility.
    emit toggled(opening);
}

void OtherFunctionsPanel::runItem(int index) {
    // An index outside 0–20 does nothing, not even a heading update.
    if (index < 0 || index >= static_cast<int>(items_.size())) {
        return;
    }
    if (index != 20) {
        // mid(1) drops the circled number: "⒏ 关闭字幕" is recorded as " 关闭字幕". The help item leaves
        // the previous record.
        heading_->setText(QStringLiteral(" 最后一次操作 → ") + items_[index]->text().mid(1));
        heading_->adjustSize();
    }
    // Items with a switch code never reach the switch below. The code is copied into the lambda.
    if (const std::optional<int> code = SwitchCodeForItem(index)) {
        sendToTargets([code](SerialLink& link, Operator& op, const TargetSet& targets) {
            return SwitchFunction(link, op, targets, *code);
        });
        return;
    }
    switch (index) {
        // Items 2 and 3 share one operation: index 3, "恢复字幕", sends on and index 2 sends off.
        case 2:
        case 3:
            sendToTargets(
                [on = index == 3](SerialLink& link, Operator& op, const TargetSet& targets) {
                    return SwitchCaptions(link, op, targets, on);
                });
            break;
        case 4:
            sendToTargets([](SerialLink& link, Operator& op, const TargetSet& targets) {
                return Reset(link, op, targets);
            });
            break;
        case 5:
            // The baud list is placed from item 5's top-left corner in the parent window's
            // coordinates.
            emit baudListAsked(items_[5]->mapTo(parentWidget(), QPoint(0, 0)));
            break;
        case 6:
            showStaticCaption();
            break;
        case 7:
            emit deviceParamsAsked();
            break;
        case 8:
            showCaptionInfo();
            break;
        case 9:
            emit factoryOptionsAsked();
            break;
        case 10:
            emit writeAddressAsked();
            break;
        case 11:
            dropDisplayItemList();
            break;
        case 20:
            window_.showHelp(files::kOtherFunctionsHelpFile, QStringLiteral("其他功能"));
            break;
        default:
            break;
    }
}

void OtherFunctionsPanel::sendToTargets(
    const std::function<OperationResult(SerialLink&, Operator&, const TargetSet&)>& send) {
    // The targets are read here, on the window's thread, before the work moves off it.
    const TargetSet targets = window_.targets();
    // Each item's operation shows how it ended; the panel has nothing to update.
    window_.runOffThread(
        [&] { static_cast<void>(send(window_.link(), window_.deviceOp(), targets)); });
}

bool OtherFunctionsPanel::portChosen() const {
    const SerialLink& link = window_.link();
    // A port counts as chosen when it has a nonzero number or a non-empty device path.
    return link.portNumber() != 0 || !link.devicePath().isEmpty();
}

std::optional<std::uint8_t> OtherFunctionsPanel::addressForReadBack() {
    const TargetSet targets = window_.targets();
    if (!targets.address) {
        // The refusal message is shown here, and the empty address is still returned so the caller
        // stops.
        window_.op().message(targets.addressRefusal, QStringLiteral("错误"), Operator::Icon::Error);
    }
    return targets.address;
}

void OtherFunctionsPanel::showStaticCaption() {
    const std::optional<std::uint8_t> address = addressForReadBack();
    if (!address) {
        return;
    }
    QString report;
    // The report is filled by the off-thread read and then shown from this thread.
    window_.runOffThread([&] { report = StaticCaptionReport(window_.link(), *address); });
    window_.showReadBackReport(StaticCaptionTitle(), report, kStaticCaptionWindow,
                               kStaticCaptionText);
}

void OtherFunctionsPanel::showCaptionInfo() {
    const std::optional<std::uint8_t> address = addressForReadBack();
    if (!address) {
        return;
    }
    // The address box's text is read here, on the window's thread, before the read starts.
    const QString addressText = window_.addressBoxText();
    ReadBackReport report;
    // A read that times out takes an open report window away before its message.
    const auto hideReportWindow = [this] {
        // The report runs off the window's thread, so hiding the window is posted through
        // onGuiThread.
        window_.deviceOp().onGuiThread([this] { window_.hideReadBackReport(); });
    };
    window_.runOffThread([&] {
        report = CaptionInfoReport(window_.link(), window_.deviceOp(), *address, addressText,
                                   hideReportWindow);
    });
    // Any other ending has already been reported by the operation, so no report window opens.
    if (report.status.done()) {
        window_.showReadBackReport(CaptionInfoTitle(), report.text, kCaptionInfoWindow,
                                   kCaptionInfoText);
    }
}

void OtherFunctionsPanel::dropDisplayItemList() {
    // The popup opens to the right of item 11, with a 60-twip gap, converted to the parent
    // window's coordinates.
    const QPoint beside =
        items_[11]->mapTo(parentWidget(), QPoint(items_[11]->width() + at_.twips().px(60), 0));
    displayItemList_->setEnabled(true);
    displayItemList_->setGeometry(beside.x(), beside.y(), at_.twips().px(2600),
                                  displayItemList_->sizeHint().height());
    // The list itself stays hidden; only its entries drop down there.
    displayItemList_->showPopup();
}

void OtherFunctionsPanel::dropVideoSourceList() {
    // An open panel drops the list under its heading. Otherwise the list opens at a fixed point,
    // 240 and 1020 twips.
    const QPoint under = isOpen() ? heading_->geometry().bottomLeft()
                                  : QPoint(at_.twips().px(240), at_.twips().px(1020));
    videoSourceList_->setEnabled(true);
    videoSourceList_->setGeometry(under.x(), under.y(), at_.twips().px(2200),
                                  videoSourceList_->sizeHint().height());
    videoSourceList_->showPopup();
}

void OtherFunctionsPanel::sendDisplayItems() {
    // At start-up under the splash, in a dialog, or with no port: the selection only.
    if (window_.secondWindowShown() || !portChosen()) {
        return;
    }
    const std::optional<DisplayItems> items =
        DisplayItemsForEntry(displayItemList_->currentIndex());
    if (!items) {
        return;  // "取消退出"
    }
    sendToTargets([items](SerialLink& link, Operator& op, const TargetSet& targets) {
        return SetDisplayItems(link, op, targets, *items);
    });
}

void OtherFunctionsPanel::sendVideoSource() {
    if (window_.secondWindowShown() || !portChosen()) {
        return;
    }
    const int source = videoSourceList_->currentIndex();
    // Indices outside 0 to kVideoSources − 1 send nothing.
    if (source < 0 || source >= kVideoSources) {
        return;  // "退出"
    }
    sendToTargets([source](SerialLink& link, Operator& op, const TargetSet& targets) {
        return SetVideoSource(link, op, targets, source);
    });
}

}  // namespace zimu::app
