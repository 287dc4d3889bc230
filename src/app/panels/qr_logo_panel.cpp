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
    backgroundList_ = named<QComboBox>(QStringLiteral("Combo11"), this);
    backgroundList_->addItems(backgroundEntries());
    brightnessList_ = named<QComboBox>(QStringLiteral("Combo10"), this);
    brightnessList_->addItems(brightnessEntries());
    offsetBoxes_[0] =
        named<QLineEdit>(indexedName(QStringLiteral("Text14"), 0), QStringLiteral("720"), this);
    offsetBoxes_[1] =
        named<QLineEdit>(indexedName(QStringLiteral("Text14"), 1), QStringLiteral("470"), this);
    at_.placeWithLabel(QStringLiteral("图片背景"), backgroundList_, 120, 300, 1000, 1800);
    at_.placeWithLabel(QStringLiteral("图片亮度"), brightnessList_, 120, 720, 1000, 1800);
    at_.placeWithLabel(QStringLiteral("水平偏移"), offsetBoxes_[0], 120, 1140, 1000, 800);
    at_.placeWithLabel(QStringLiteral("垂直偏移"), offsetBoxes_[1], 120, 1560, 1000, 800);

    const std::array<QString, 4> timing = {QStringLiteral("96"), QStringLiteral("650"),
                                           QStringLiteral("0"), QStringLiteral("20")};
    for (int i = 0; i < 4; ++i) {
        qrFieldBoxes_[i] =
            named<QLineEdit>(indexedName(QStringLiteral("Text24"), i), timing[i], this);
    }
    at_.placeWithLabel(QStringLiteral("隔"), qrFieldBoxes_[2], 3100, 300, 300, 500);
    at_.placeWithLabel(QStringLiteral("秒显示"), qrFieldBoxes_[3], 3950, 300, 700, 500);
    auto* tail = new QLabel(QStringLiteral("秒二维码"), this);
    at_.place(tail, 5200, 330, 1000, 300);
    at_.placeWithLabel(QStringLiteral("图片高度"), qrFieldBoxes_[0], 3100, 720, 1000, 700);
    at_.placeWithLabel(QStringLiteral("灰度阀值"), qrFieldBoxes_[1], 3100, 1140, 1000, 700);
    fontList_ = named<QComboBox>(QStringLiteral("Combo12"), this);
    at_.placeWithLabel(QStringLiteral("字体"), fontList_, 3100, 1560, 500, 2200);
    textSizeBox_ = named<QLineEdit>(QStringLiteral("Text7"), QStringLiteral("16"), this);
    at_.placeWithLabel(QStringLiteral("文字大小"), textSizeBox_, 3100, 1980, 1000, 700);

    auto* titleLabel = new QLabel(QStringLiteral("二维码图片上方添加的文字"), this);
    at_.place(titleLabel, 6300, 300, 3400, 300);
    titleTextBox_ = named<QPlainTextEdit>(QStringLiteral("Text26"), this);
    at_.place(titleTextBox_, 6300, 600, 3300, 700);
    auto* contentLabel = new QLabel(QStringLiteral("二维码的文字信息或链接网址"), this);
    at_.place(contentLabel, 6300, 1360, 3400, 300);
    contentBox_ = named<QPlainTextEdit>(QStringLiteral("Text27"), this);
    at_.place(contentBox_, 6300, 1660, 3300, 850);

    pictureBox_ = named<QLabel>(QStringLiteral("Picture3"), this);
    pictureBox_->hide();
}

void QrLogoPanel::applyStartDefaults(const QString& qrContent) {
    setPanelBackground(pictureBox_, Qt::white);
    brightnessList_->setCurrentIndex(4);
    backgroundList_->setCurrentIndex(7);
    titleTextBox_->setPlainText(QStringLiteral("扫描服务指南"));
    contentBox_->setPlainText(qrContent);
    setPanelBackground(this, inactiveBorderColour());
}

void QrLogoPanel::setFontNames(const QStringList& fontNames) {
    fontList_->clear();
    fontList_->addItems(fontNames);
    fontList_->setCurrentIndex(0);
}

}  // namespace zimu::app
