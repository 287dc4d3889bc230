#include "app/window_operator.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>

#include <algorithm>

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

// Room in a title bar for its icon and buttons beside the title.
constexpr int kTitleBarExtraPx = 160;

// The box wide enough that its title shows whole and no line of its text is broken
// (the toolkit would wrap at about 500 pixels), as far as the screen allows.
void WidenForTitleAndLines(QMessageBox& box) {
    const QFontMetrics metrics(box.font());
    int widest = 0;
    for (const QString& line : box.text().split(u'\n')) {
        widest = std::max(widest, metrics.horizontalAdvance(line));
    }
    int wanted = widest;
    if (const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        // The text's place in the box: everything left of the label, and its margin.
        wanted += label->contentsMargins().left() + label->contentsMargins().right() + 16;
    }
    if (const auto* icon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"))) {
        wanted += icon->sizeHint().width() + 12;
    }
    const QString title = box.windowTitle();
    if (!title.isEmpty()) {
        QFont titleFont = box.font();
        titleFont.setBold(true);
        wanted =
            std::max(wanted, QFontMetrics(titleFont).horizontalAdvance(title) + kTitleBarExtraPx);
    }
    if (const QScreen* screen = box.screen()) {
        wanted = std::min(wanted, screen->availableGeometry().width() - 40);
    }
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) {
        return;
    }
    // A spacer across the grid's last row: the box is at least this wide.
    grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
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
    WidenForTitleAndLines(box);
    // A result or an error ends what a busy notice announced: it does not stay behind.
    window_.hideNotice();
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
    WidenForTitleAndLines(box);
    // The question stands alone; the operation's notice returns once it is answered.
    const bool noticeWasUp = window_.stepNoticeAsideForBox();
    const bool yes = box.exec() == QMessageBox::Yes;
    if (noticeWasUp) {
        window_.returnNoticeAfterBox();
    }
    return yes;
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
