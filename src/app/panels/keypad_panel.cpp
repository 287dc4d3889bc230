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
#include "protocol/keypad.h"
#include "protocol/targets.h"

namespace zimu::app {

namespace {

const std::array<const char16_t*, 4> kArrowCaptions = {u"←", u"→", u"↑", u"↓"};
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

    checkOnChange(Text28, CheckStepValue);
    checkOnChange(Text29, CheckOverlayPosition);
    checkOnChange(Text30, CheckOverlayStartCode);
    checkOnChange(Text31, CheckOverlayCount);
}

void KeypadPanel::buildKeypad() {
    keypadFrame = named<QGroupBox>(QStringLiteral("keypadFrame"), QStringLiteral("模拟键盘"), this);
    at_.place(keypadFrame, 0, 0, 6200, 3550);
    auto key = [this](const QString& name, const QString& caption, int left, int top, int width) {
        auto* b = named<QPushButton>(name, caption, keypadFrame);
        at_.place(b, left, top, width, 400);
        return b;
    };
    const std::array<QPoint, 4> arrowAt = {QPoint(250, 750), QPoint(1450, 750), QPoint(850, 300),
                                           QPoint(850, 1200)};
    for (int i = 0; i < 4; ++i) {
        Command34[i] =
            key(indexedName(QStringLiteral("Command34"), i), QString::fromUtf16(kArrowCaptions[i]),
                arrowAt[i].x(), arrowAt[i].y(), 600);
        connect(Command34[i], &QPushButton::clicked, this, [this, i] { Command34_Click(i); });
    }
    Command5 = key(QStringLiteral("Command5"), QStringLiteral("RT"), 850, 750, 600);
    Command35 = key(QStringLiteral("Command35"), QStringLiteral("保存"), 250, 1700, 900);
    Command6 = key(QStringLiteral("Command6"), QStringLiteral("MU"), 1250, 1700, 800);

    at_.placeWithLabel(
        QStringLiteral("单步数值："),
        Text28 = named<QLineEdit>(QStringLiteral("Text28"), QStringLiteral("15"), keypadFrame),
        2200, 300, 1100, 700);
    for (int i = 0; i < 2; ++i) {
        Option1[i] = named<QRadioButton>(
            indexedName(QStringLiteral("Option1"), i),
            i == 0 ? QStringLiteral("位置移动") : QStringLiteral("缩放/调整"), keypadFrame);
        at_.place(Option1[i], i == 0 ? 2200 : 3600, 780, i == 0 ? 1300 : 1500, 330);
    }
    Option1[0]->setChecked(true);

    Command27[0] = key(indexedName(QStringLiteral("Command27"), 0), QStringLiteral("图形样式↑"),
                       2200, 1200, 1350);
    Text25 = named<QLineEdit>(QStringLiteral("Text25"), QStringLiteral("0"), keypadFrame);
    at_.place(Text25, 3600, 1235, 700, 330);
    Command27[1] = key(indexedName(QStringLiteral("Command27"), 1), QStringLiteral("图形样式↓"),
                       4350, 1200, 1350);

    Command9.fill(nullptr);
    for (int i = 2; i <= 5; ++i) {
        Command9[i] =
            key(indexedName(QStringLiteral("Command9"), i),
                QString::fromUtf16(kSwitchCaptions[i - 2]), 2200 + (i - 2) * 980, 1700, 950);
        connect(Command9[i], &QPushButton::clicked, this, [this, i] { Command9_Click(i); });
    }

    auto* brightnessLabel = new QLabel(QStringLiteral("图形亮度调整↓"), keypadFrame);
    at_.place(brightnessLabel, 250, 2230, 2200, 300);
    for (int i = 0; i < 7; ++i) {
        const int row = i < 4 ? 0 : 1;
        const int column = i < 4 ? i : i - 4;
        Command17[i] = key(indexedName(QStringLiteral("Command17"), i),
                           QString::fromUtf16(kBrightnessCaptions[i]), 250 + column * 1450,
                           2580 + row * 480, 1400);
        connect(Command17[i], &QPushButton::clicked, this, [this, i] { Command17_Click(i); });
    }

    connect(Command35, &QPushButton::clicked, this, &KeypadPanel::Command35_Click);
    connect(Command6, &QPushButton::clicked, this, &KeypadPanel::Command6_Click);
    for (int i = 0; i < 2; ++i) {
        connect(Command27[i], &QPushButton::clicked, this, [this, i] { Command27_Click(i); });
    }
}

void KeypadPanel::buildOverlayTest() {
    overlayFrame =
        named<QGroupBox>(QStringLiteral("overlayFrame"), QStringLiteral("字符叠加测试"), this);
    at_.place(overlayFrame, 0, 3600, 6200, 1450);
    Text29 = named<QLineEdit>(QStringLiteral("Text29"), QStringLiteral("1"), overlayFrame);
    Text30 = named<QLineEdit>(QStringLiteral("Text30"), QStringLiteral("0"), overlayFrame);
    Text31 = named<QLineEdit>(QStringLiteral("Text31"), QStringLiteral("54"), overlayFrame);
    at_.placeWithLabel(QStringLiteral("起始位置："), Text29, 150, 350, 1100, 650);
    at_.placeWithLabel(QStringLiteral("起始代码："), Text30, 2100, 350, 1100, 650);
    at_.placeWithLabel(QStringLiteral("显示个数："), Text31, 4050, 350, 1100, 650);
    Command8 = named<QPushButton>(QStringLiteral("Command8"), QStringLiteral("发送"), overlayFrame);
    at_.place(Command8, 1250, 850, 1000, 420);
    Command12 =
        named<QPushButton>(QStringLiteral("Command12"), QStringLiteral("清除"), overlayFrame);
    at_.place(Command12, 3200, 850, 1000, 420);
    connect(Command8, &QPushButton::clicked, this, &KeypadPanel::Command8_Click);
    connect(Command12, &QPushButton::clicked, this, &KeypadPanel::Command12_Click);
}

void KeypadPanel::checkOnChange(QLineEdit* box, FieldCheck (*check)(const QString&)) {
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

void KeypadPanel::Command34_Click(int index) {
    const FieldValue step = StepValueForUse(Text28->text());
    if (!step.value) {
        fieldRefusal(step.message).show(window_.op());
        return;
    }
    const ArrowKey key = static_cast<ArrowKey>(index + 1);
    const ArrowMode mode = Option1[0]->isChecked() ? ArrowMode::Move : ArrowMode::Zoom;
    run([&] {
        return MoveOrResize(window_.link(), window_.deviceOp(), key, mode,
                            static_cast<std::uint16_t>(*step.value));
    });
}

void KeypadPanel::Command35_Click() {
    run([&] { return SaveGraphicSettings(window_.link(), window_.deviceOp()); });
}

void KeypadPanel::sendAttribute(DisplayAttribute attribute) {
    run([&] { return SetDisplayAttribute(window_.link(), window_.deviceOp(), attribute); });
}

void KeypadPanel::Command17_Click(int index) {
    sendAttribute(brightnessAttribute(index));
}

void KeypadPanel::Command9_Click(int index) {
    switch (index) {
        case 2:
            sendAttribute(dataOverlayAttribute(false));
            break;
        case 3:
            sendAttribute(dataOverlayAttribute(true));
            break;
        case 4:
            sendAttribute(osdAttribute(true));
            break;
        case 5:
            sendAttribute(osdAttribute(false));
            break;
        default:
            break;
    }
}

void KeypadPanel::Command27_Click(int index) {
    const int current = styleFromDisplay(Text25->text());
    const StyleStep step = index == 0 ? StyleStep::Up : StyleStep::Down;
    const std::uint8_t address = lastResolvedAddress();
    StyleChange change;
    window_.runOffThread([&] {
        change = StepGraphicStyle(window_.link(), window_.deviceOp(), current, step, address);
    });
    // The display keeps the new style whether or not the device acknowledged it.
    if (change.newStyle) {
        Text25->setText(styleDisplayText(*change.newStyle));
    }
}

void KeypadPanel::Command6_Click() {
    const std::uint8_t address = lastResolvedAddress();
    StyleChange change;
    window_.runOffThread(
        [&] { change = NextGraphicStyle(window_.link(), window_.deviceOp(), address); });
    if (change.newStyle) {
        Text25->setText(styleDisplayText(*change.newStyle));
    }
}

void KeypadPanel::Command8_Click() {
    OverlayTestFieldTexts texts;
    texts.positionText = Text29->text();
    texts.startCodeText = Text30->text();
    texts.countText = Text31->text();
    const FieldsRead<OverlayTestValues> read = readOverlayTestFields(texts);
    if (!read.values) {
        read.refusal->show(window_.op());
        return;
    }
    const OverlayTestValues v = *read.values;
    run([&] {
        return ShowOverlayTest(window_.link(), window_.deviceOp(), v.position, v.startCode,
                               v.count);
    });
}

void KeypadPanel::Command12_Click() {
    run([&] { return ClearOverlayTest(window_.link(), window_.deviceOp()); });
}

}  // namespace zimu::app
