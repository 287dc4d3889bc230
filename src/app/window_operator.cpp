#include "app/window_operator.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "app/form1.h"

namespace zimu::app {

namespace {

QMessageBox::Icon BoxIcon(Operator::Icon icon) {
    switch (icon) {
        case Operator::Icon::Error:
            return QMessageBox::Critical;
        case Operator::Icon::Warning:
            return QMessageBox::Warning;
        case Operator::Icon::Question:
            return QMessageBox::Question;
        case Operator::Icon::Information:
            return QMessageBox::Information;
        case Operator::Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// The texts keep their CR LF line ends; a label wants plain LF.
QString DisplayText(const QString& text) {
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return out;
}

}  // namespace

// A box belongs to the dialog the operator is working in (writing an address, the
// factory options), so that the dialog stays in front of the main window.
static QWidget* BoxParent(QWidget& window) {
    QWidget* active = QApplication::activeWindow();
    return active != nullptr && active != &window && !active->inherits("QMessageBox") ? active
                                                                                      : &window;
}

void WindowOperator::message(const QString& text, const QString& title, Icon icon) {
    QMessageBox box(BoxIcon(icon), title, DisplayText(text), QMessageBox::Ok, BoxParent(window_));
    box.exec();
}

bool WindowOperator::askYesNo(const QString& text, const QString& title, Icon icon,
                              DefaultButton defaultButton, bool systemModal) {
    QMessageBox box(BoxIcon(icon), title, DisplayText(text), QMessageBox::Yes | QMessageBox::No,
                    BoxParent(window_));
    box.setDefaultButton(defaultButton == DefaultButton::No ? QMessageBox::No : QMessageBox::Yes);
    if (systemModal) {
        box.setWindowModality(Qt::ApplicationModal);
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    return box.exec() == QMessageBox::Yes;
}

void WindowOperator::showNotice(const QString& text, int pauseMs) {
    window_.showNotice(text, pauseMs);
}

void WindowOperator::showBusyNotice(const QString& text) {
    window_.showBusyNotice(text);
}

void WindowOperator::hideNotice() {
    window_.hideNotice();
}

void WindowOperator::showReport(const QString& text) {
    window_.showReportWindow(text);
}

std::optional<QString> WindowOperator::chooseOpenFile(const QString& title,
                                                      const QStringList& filters,
                                                      const QString& startFolder) {
    const QString file = QFileDialog::getOpenFileName(&window_, title, startFolder,
                                                      filters.join(QStringLiteral(";;")));
    if (file.isEmpty()) {
        return std::nullopt;
    }
    return file;
}

void WindowOperator::processEvents() {
    QCoreApplication::processEvents();
}

}  // namespace zimu::app
