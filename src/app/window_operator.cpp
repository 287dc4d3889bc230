#include "app/window_operator.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

#include "app/form1.h"
#include "app/window_titles.h"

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
void WidenForTitleAndLines(QMessageBox& box, const QString& title) {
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

// Room for the dialog's columns: the name takes what the size, type and date leave,
// and those are as wide as their texts. (A desktop's own dialog has no such view
// and arranges itself.)
constexpr QSize kFileDialogSize(880, 520);

void ShowColumnsWhole(QFileDialog& dialog) {
    dialog.setViewMode(QFileDialog::Detail);
    if (auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = view->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column) {
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        }
    }
    QSize size = kFileDialogSize.expandedTo(dialog.sizeHint());
    if (const QScreen* screen = dialog.parentWidget() != nullptr
                                    ? dialog.parentWidget()->screen()
                                    : QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableGeometry().size() - QSize(40, 60));
    }
    dialog.resize(size);
}

// The places on the left ("计算机", the home folder) as wide as their names; run once
// the dialog is laid out, when its splitter has sizes to share.
void ShowSidebarWhole(QFileDialog& dialog) {
    auto* sidebar = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter"));
    if (sidebar == nullptr || splitter == nullptr || splitter->count() != 2) {
        return;
    }
    int widest = 0;
    const QAbstractItemModel* places = sidebar->model();
    for (int row = 0; row < places->rowCount(); ++row) {
        widest = std::max(widest, sidebar->sizeHintForIndex(places->index(row, 0)).width());
    }
    const int wanted = widest + 2 * sidebar->frameWidth() +
                       sidebar->style()->pixelMetric(QStyle::PM_ScrollBarExtent) / 2;
    const QList<int> sizes = splitter->sizes();
    if (sizes.size() == 2 && sizes.first() < wanted) {
        splitter->setSizes({wanted, std::max(0, sizes.first() + sizes.last() - wanted)});
    }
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
    QMessageBox box(BoxIcon(icon), ShownTitle(title), DisplayText(text), QMessageBox::Ok,
                    BoxParent(window_));
    WidenForTitleAndLines(box, title);
    // A result or an error ends what a busy notice announced: it does not stay behind.
    window_.hideNotice();
    box.exec();
}

bool WindowOperator::askYesNo(const QString& text, const QString& title, Icon icon,
                              DefaultButton defaultButton, bool systemModal) {
    QMessageBox box(BoxIcon(icon), ShownTitle(title), DisplayText(text),
                    QMessageBox::Yes | QMessageBox::No, BoxParent(window_));
    box.setDefaultButton(defaultButton == DefaultButton::No ? QMessageBox::No : QMessageBox::Yes);
    if (systemModal) {
        box.setWindowModality(Qt::ApplicationModal);
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    WidenForTitleAndLines(box, title);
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
    QFileDialog dialog(&window_, title, startFolder, filters.join(QStringLiteral(";;")));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    ShowColumnsWhole(dialog);
    QTimer::singleShot(0, &dialog, [&dialog] { ShowSidebarWhole(dialog); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty() ||
        dialog.selectedFiles().first().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().first();
}

void WindowOperator::processEvents() {
    QCoreApplication::processEvents();
}

}  // namespace zimu::app
