// The keypad and the overlay test: their controls, the field checks on every
// change, and the handlers that read the fields and call the keypad operations.
#include "app/panels/keypad_panel.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/gui_thread_operator.h"
#include "app/panels/window_services.h"
#include "app/widget_factory.h"
#include "fields/keypad_fields.h"
#include "operations/keypad.h"
#include "protocol/targets.h"

namespace zimu::app {

namespace {

// The order is ←, →, ↑, ↓, matching arrowAt and the index + 1 that pressArrow turns into an
// ArrowKey.
const std::array<const char16_t*, 4> kArrowCaptions = {u"←", u"→", u"↑", u"↓"};
// A key's index in this list is the index setBrightness passes to BrightnessAttribute.
const std::array<const char16_t*, 7> kBrightnessCaptions = {
    u"最亮描边", u"较亮描边", u"较暗描边", u"最亮不描边", u"较亮不描边", u"较暗不描边", u"黑色"};
// Command9(2) ... Command9(5).
const std::array<const char16_t*, 4> kSwitchCaptions = {u"关闭数据", u"显示数据", u"恢复OSD",
                                                        u"关闭OSD"};

}  // namespace

KeypadPanel::KeypadPanel(WindowServices& window, QWidget* parent)
    : QWidget(parent), window_(window), at_(window.twips()) {
    setObjectName(QStringLiteral("keypadPanel"));
    // Beside the picture panel, inside Frame12.
    at_.place(this, 3500, 120, 6200, 5050);
    buildKeypad();
    buildOverlayTest();

    // Each box is checked on every change; a refused text is shown and then replaced by its
    // corrected text.
    checkOnChange(stepBox_, CheckStepValue);
    checkOnChange(overlayPositionBox_, CheckOverlayPosition);
    checkOnChange(overlayStartCodeBox_, CheckOverlayStartCode);
    checkOnChange(overlayCountBox_, CheckOverlayCount);
}

void KeypadPanel::buildKeypad() {
    keypadFrame_ =
        Named<QGroupBox>(QStringLiteral("keypadFrame"), QStringLiteral("模拟键盘"), this);
    at_.place(keypadFrame_, 0, 0, 6200, 3550);
    auto key = [this](const QString& name, const QString& caption, int left, int top, int width) {
        auto* b = Named<QPushButton>(name, caption, keypadFrame_);
        at_.place(b, left, top, width, 400);
        return b;
    };
    // The four arrows surround RT at (850, 750): left at 250, right at 1450, up at 300 and down at
    // 1200.
    const std::array<QPoint, 4> arrowAt = {QPoint(250, 750), QPoint(1450, 750), QPoint(850, 300),
                                           QPoint(850, 1200)};
    for (int i = 0; i < 4; ++i) {
        arrowKeys_[i] =
            key(IndexedName(QStringLiteral("Command34"), i), QString::fromUtf16(kArrowCaptions[i]),
                arrowAt[i].x(), arrowAt[i].y(), 600);
        connect(arrowKeys_[i], &QPushButton::clicked, this, [this, i] { pressArrow(i); });
    }
    rtKey_ = key(QStringLiteral("Command5"), QStringLiteral("RT"), 850, 750, 600);
    saveKey_ = key(QStringLiteral("Command35"), QStringLiteral("保存"), 250, 1700, 900);
    muKey_ = key(QStringLiteral("Command6"), QStringLiteral("MU"), 1250, 1700, 800);

    // stepBox_ is created inside the call, so it exists before placeWithLabel places it with its
    // label.
    at_.placeWithLabel(
        QStringLiteral("单步数值："),
        stepBox_ = Named<QLineEdit>(QStringLiteral("Text28"), QStringLiteral("15"), keypadFrame_),
        2200, 300, 1100, 700);
    for (int i = 0; i < 2; ++i) {
        arrowModeOptions_[i] = Named<QRadioButton>(
            IndexedName(QStringLiteral("Option1"), i),
            i == 0 ? QStringLiteral("位置移动") : QStringLiteral("缩放/调整"), keypadFrame_);
        at_.place(arrowModeOptions_[i], i == 0 ? 2200 : 3600, 780, i == 0 ? 1300 : 1500, 330);
    }
    // Position moving is the default arrow mode.
    arrowModeOptions_[0]->setChecked(true);

    styleStepKeys_[0] = key(IndexedName(QStringLiteral("Command27"), 0),
                            QStringLiteral("图形样式↑"), 2200, 1200, 1350);
    styleDisplay_ = Named<QLineEdit>(QStringLiteral("Text25"), QStringLiteral("0"), keypadFrame_);
    at_.place(styleDisplay_, 3600, 1235, 700, 330);
    styleStepKeys_[1] = key(IndexedName(QStringLiteral("Command27"), 1),
                            QStringLiteral("图形样式↓"), 4350, 1200, 1350);

    // Only slots 2 to 5 get keys, so that each index matches its Command9(i) name; slots 0 and 1
    // stay null.
    switchKeys_.fill(nullptr);
    for (int i = 2; i <= 5; ++i) {
        switchKeys_[i] =
            key(IndexedName(QStringLiteral("Command9"), i),
                QString::fromUtf16(kSwitchCaptions[i - 2]), 2200 + (i - 2) * 980, 1700, 950);
        connect(switchKeys_[i], &QPushButton::clicked, this, [this, i] { switchDisplay(i); });
    }

    auto* brightnessLabel = new QLabel(QStringLiteral("图形亮度调整↓"), keypadFrame_);
    at_.place(brightnessLabel, 250, 2230, 2200, 300);
    for (int i = 0; i < 7; ++i) {
        // The first four keys fill row 0 and the other three fill row 1; i = 5 gives row 1, column
        // 1, at x 1700 and y 3060.
        const int row = i < 4 ? 0 : 1;
        const int column = i < 4 ? i : i - 4;
        brightnessKeys_[i] = key(IndexedName(QStringLiteral("Command17"), i),
                                 QString::fromUtf16(kBrightnessCaptions[i]), 250 + column * 1450,
                                 2580 + row * 480, 1400);
        connect(brightnessKeys_[i], &QPushButton::clicked, this, [this, i] { setBrightness(i); });
    }

    connect(saveKey_, &QPushButton::clicked, this, &KeypadPanel::saveGraphicSettings);
    connect(muKey_, &QPushButton::clicked, this, &KeypadPanel::nextGraphicStyle);
    for (int i = 0; i < 2; ++i) {
        connect(styleStepKeys_[i], &QPushButton::clicked, this, [this, i] { stepGraphicStyle(i); });
    }
}

void KeypadPanel::buildOverlayTest() {
    overlayFrame_ =
        Named<QGroupBox>(QStringLiteral("overlayFrame"), QStringLiteral("字符叠加测试"), this);
    at_.place(overlayFrame_, 0, 3600, 6200, 1450);
    overlayPositionBox_ =
        Named<QLineEdit>(QStringLiteral("Text29"), QStringLiteral("1"), overlayFrame_);
    overlayStartCodeBox_ =
        Named<QLineEdit>(QStringLiteral("Text30"), QStringLiteral("0"), overlayFrame_);
    overlayCountBox_ =
        Named<QLineEdit>(QStringLiteral("Text31"), QStringLiteral("54"), overlayFrame_);
    at_.placeWithLabel(QStringLiteral("起始位置："), overlayPositionBox_, 150, 350, 1100, 650);
    at_.placeWithLabel(QStringLiteral("起始代码："), overlayStartCodeBox_, 2100, 350, 1100, 650);
    at_.placeWithLabel(QStringLiteral("显示个数："), overlayCountBox_, 4050, 350, 1100, 650);
    overlaySendButton_ =
        Named<QPushButton>(QStringLiteral("Command8"), QStringLiteral("发送"), overlayFrame_);
    at_.place(overlaySendButton_, 1250, 850, 1000, 420);
    overlayClearButton_ =
        Named<QPushButton>(QStringLiteral("Command12"), QStringLiteral("清除"), overlayFrame_);
    at_.place(overlayClearButton_, 3200, 850, 1000, 420);
    connect(overlaySendButton_, &QPushButton::clicked, this, &KeypadPanel::showOverlayTest);
    connect(overlayClearButton_, &QPushButton::clicked, this, &KeypadPanel::clearOverlayTest);
}

void KeypadPanel::checkOnChange(QLineEdit* box, FieldCheck (*check)(const QString&)) {
    // The corrected text set here fires textChanged again, so it is checked as well.
    connect(box, &QLineEdit::textChanged, this, [this, box, check] {
        const FieldCheck result = check(box->text());
        if (!result.accepted) {
            result.show(window_.op());
            box->setText(result.correctedText);
        }
    });
}

void KeypadPanel::run(const std::function<OperationResult()>& operation) {
    // Each keypad operation shows how it ended; the panel has nothing to update.
    window_.runOffThread([&] { static_cast<void>(operation()); });
}

void KeypadPanel::pressArrow(int index) {
    const FieldValue step = StepValueForUse(stepBox_->text());
    // A refused step is shown and nothing is sent.
    if (!step.value) {
        FieldRefusal(step.message).show(window_.op());
        return;
    }
    // ArrowKey values start at 1 in caption order, so ← at index 0 becomes 1.
    const ArrowKey key = static_cast<ArrowKey>(index + 1);
    const ArrowMode mode = arrowModeOptions_[0]->isChecked() ? ArrowMode::Move : ArrowMode::Zoom;
    run([&] {
        // The checked step is narrowed to 16 bits for the frame.
        return MoveOrResize(window_.link(), window_.deviceOp(), key, mode,
                            static_cast<std::uint16_t>(*step.value));
    });
}

void KeypadPanel::saveGraphicSettings() {
    run([&] { return SaveGraphicSettings(window_.link(), window_.deviceOp()); });
}

void KeypadPanel::sendAttribute(DisplayAttribute attribute) {
    run([&] { return SetDisplayAttribute(window_.link(), window_.deviceOp(), attribute); });
}

void KeypadPanel::setBrightness(int index) {
    sendAttribute(BrightnessAttribute(index));
}

void KeypadPanel::switchDisplay(int index) {
    // Index 2 turns the data overlay off and 3 turns it on; 4 sends OSD on and 5 sends OSD off.
    // Any other index sends nothing.
    switch (index) {
        case 2:
            sendAttribute(DataOverlayAttribute(false));
            break;
        case 3:
            sendAttribute(DataOverlayAttribute(true));
            break;
        case 4:
            sendAttribute(OsdAttribute(true));
            break;
        case 5:
            sendAttribute(OsdAttribute(false));
            break;
        default:
            break;
    }
}

void KeypadPanel::stepGraphicStyle(int index) {
    // The current style is read back from the display box and is not kept anywhere else.
    const int current = StyleFromDisplay(styleDisplay_->text());
    const StyleStep step = index == 0 ? StyleStep::Up : StyleStep::Down;
    // The address is read on the window's thread before the off-thread step.
    const std::uint8_t address = window_.lastResolved().get();
    window_.runOffThread([&] {
        static_cast<void>(StepGraphicStyle(window_.link(), window_.deviceOp(), current, step,
                                           address, showStyleFromDevice()));
    });
}

void KeypadPanel::nextGraphicStyle() {
    const std::uint8_t address = window_.lastResolved().get();
    window_.runOffThread([&] {
        static_cast<void>(
            NextGraphicStyle(window_.link(), window_.deviceOp(), address, showStyleFromDevice()));
    });
}

ShowStyle KeypadPanel::showStyleFromDevice() {
    // The display keeps the new style whether or not the device acknowledges it; it
    // shows it before the frame goes out, so before any box about the send.
    return [this](int style) {
        window_.deviceOp().onGuiThread(
            [this, style] { styleDisplay_->setText(StyleDisplayText(style)); });
    };
}

void KeypadPanel::showOverlayTest() {
    OverlayTestFieldTexts texts;
    texts.positionText = overlayPositionBox_->text();
    texts.startCodeText = overlayStartCodeBox_->text();
    texts.countText = overlayCountBox_->text();
    // A refused overlay field is shown and nothing is sent.
    const FieldsRead<OverlayTestValues> read = ReadOverlayTestFields(texts);
    if (!read.values) {
        read.refusal->show(window_.op());
        return;
    }
    // The values are copied out before the run lambda captures them.
    const OverlayTestValues v = *read.values;
    run([&] {
        return ShowOverlayTest(window_.link(), window_.deviceOp(), v.position, v.startCode,
                               v.count);
    });
}

void KeypadPanel::clearOverlayTest() {
    run([&] { return ClearOverlayTest(window_.link(), window_.deviceOp()); });
}

}  // namespace zimu::app
