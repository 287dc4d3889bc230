#include "app/panels/qr_logo_panel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/control_lists.h"
#include "app/panel_colours.h"
#include "app/panels/window_services.h"
#include "app/widget_factory.h"

namespace zimu::app {

QrLogoPanel::QrLogoPanel(WindowServices& window, QWidget* parent)
    : QGroupBox(QStringLiteral("二维码/台标"), parent), at_(window.twips()) {
    setObjectName(QStringLiteral("Frame8"));
    Combo11 = named<QComboBox>(QStringLiteral("Combo11"), this);
    Combo11->addItems(backgroundEntries());
    Combo10 = named<QComboBox>(QStringLiteral("Combo10"), this);
    Combo10->addItems(brightnessEntries());
    Text14[0] =
        named<QLineEdit>(indexedName(QStringLiteral("Text14"), 0), QStringLiteral("720"), this);
    Text14[1] =
        named<QLineEdit>(indexedName(QStringLiteral("Text14"), 1), QStringLiteral("470"), this);
    at_.placeWithLabel(QStringLiteral("图片背景"), Combo11, 120, 300, 1000, 1800);
    at_.placeWithLabel(QStringLiteral("图片亮度"), Combo10, 120, 720, 1000, 1800);
    at_.placeWithLabel(QStringLiteral("水平偏移"), Text14[0], 120, 1140, 1000, 800);
    at_.placeWithLabel(QStringLiteral("垂直偏移"), Text14[1], 120, 1560, 1000, 800);

    const std::array<QString, 4> timing = {QStringLiteral("96"), QStringLiteral("650"),
                                           QStringLiteral("0"), QStringLiteral("20")};
    for (int i = 0; i < 4; ++i) {
        Text24[i] = named<QLineEdit>(indexedName(QStringLiteral("Text24"), i), timing[i], this);
    }
    at_.placeWithLabel(QStringLiteral("隔"), Text24[2], 3100, 300, 300, 500);
    at_.placeWithLabel(QStringLiteral("秒显示"), Text24[3], 3950, 300, 700, 500);
    auto* tail = new QLabel(QStringLiteral("秒二维码"), this);
    at_.place(tail, 5200, 330, 1000, 300);
    at_.placeWithLabel(QStringLiteral("图片高度"), Text24[0], 3100, 720, 1000, 700);
    at_.placeWithLabel(QStringLiteral("灰度阀值"), Text24[1], 3100, 1140, 1000, 700);
    Combo12 = named<QComboBox>(QStringLiteral("Combo12"), this);
    at_.placeWithLabel(QStringLiteral("字体"), Combo12, 3100, 1560, 500, 2200);
    Text7 = named<QLineEdit>(QStringLiteral("Text7"), QStringLiteral("16"), this);
    at_.placeWithLabel(QStringLiteral("文字大小"), Text7, 3100, 1980, 1000, 700);

    auto* titleLabel = new QLabel(QStringLiteral("二维码图片上方添加的文字"), this);
    at_.place(titleLabel, 6300, 300, 3400, 300);
    Text26 = named<QPlainTextEdit>(QStringLiteral("Text26"), this);
    at_.place(Text26, 6300, 600, 3300, 700);
    auto* contentLabel = new QLabel(QStringLiteral("二维码的文字信息或链接网址"), this);
    at_.place(contentLabel, 6300, 1360, 3400, 300);
    Text27 = named<QPlainTextEdit>(QStringLiteral("Text27"), this);
    at_.place(Text27, 6300, 1660, 3300, 850);

    Picture3 = named<QLabel>(QStringLiteral("Picture3"), this);
    Picture3->hide();
}

void QrLogoPanel::applyStartDefaults(const QString& qrContent) {
    setPanelBackground(Picture3, Qt::white);
    Combo10->setCurrentIndex(4);
    Combo11->setCurrentIndex(7);
    Text26->setPlainText(QStringLiteral("扫描服务指南"));
    Text27->setPlainText(qrContent);
    setPanelBackground(this, inactiveBorderColour());
}

void QrLogoPanel::setFontNames(const QStringList& fontNames) {
    Combo12->clear();
    Combo12->addItems(fontNames);
    Combo12->setCurrentIndex(0);
}

}  // namespace zimu::app
