/*
 * Draws the glyph editor as a grid of labels, one per cell, and lets a left-button drag paint the
 * cells. The labels only show colour. The grid widget takes the mouse, maps each point to a cell
 * and keeps cells_ as the record, and showCell copies one cell's state into its label's palette.
 */
#include "app/glyph_grid.h"

#include <QLabel>
#include <QMouseEvent>

#include "app/widget_factory.h"

namespace zimu::app {

namespace {

// This is the spacing between cell origins. A cell is kCellSize wide, so the last pixel of each
// pitch is a gap.
constexpr int kPitch = 10;
constexpr int kCellSize = 9;

}  // namespace

GlyphGrid::GlyphGrid(QWidget* parent) : QWidget(parent) {
    setFixedSize(kGridColumns * kPitch, kGlyphRows * kPitch);
    for (int i = 0; i < kGridCells; ++i) {
        QLabel* label = Named<QLabel>(IndexedName(QStringLiteral("Label26"), i), this);
        label->setGeometry((i % kGridColumns) * kPitch, (i / kGridColumns) * kPitch, kCellSize,
                           kCellSize);
        label->setAutoFillBackground(true);
        // The grid follows the drag, whatever cell it started on.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        labels_[i] = label;
        showCell(i);
    }
}

void GlyphGrid::setCells(const GlyphCells& cells) {
    cells_ = cells;
    for (int i = 0; i < kGridCells; ++i) {
        showCell(i);
    }
}

void GlyphGrid::showCell(int index) {
    QPalette palette = labels_[index]->palette();
    palette.setColor(QPalette::Window, cells_[index] ? QColor(0, 255, 255) : QColor(0, 0, 0));
    labels_[index]->setPalette(palette);
}

void GlyphGrid::paintAt(QPoint position) {
    // Negative points leave here first, because integer division truncates toward zero and x = -5
    // would otherwise land in column 0.
    if (position.x() < 0 || position.y() < 0) {
        return;
    }
    // For example, (27, 15) gives column 2, row 1, while (29, 15) has 29 % 10 = 9, a gap, and
    // paints nothing.
    const int column = position.x() / kPitch;
    const int row = position.y() / kPitch;
    // The gap between cells belongs to no cell.
    if (column >= kGridColumns || row >= kGlyphRows || position.x() % kPitch >= kCellSize ||
        position.y() % kPitch >= kCellSize) {
        return;
    }
    const int index = row * kGridColumns + column;
    // Only a change restyles the label, so dragging back over cells already painted does no work.
    if (cells_[index] != paintLit_) {
        cells_[index] = paintLit_;
        showCell(index);
    }
}

void GlyphGrid::mousePressEvent(QMouseEvent* event) {
    dragging_ = event->button() == Qt::LeftButton;
    if (dragging_) {
        paintAt(event->position().toPoint());
    }
}

void GlyphGrid::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) {
        paintAt(event->position().toPoint());
    }
}

void GlyphGrid::mouseReleaseEvent(QMouseEvent*) {
    dragging_ = false;
}

}  // namespace zimu::app
