#pragma once

#include <QWidget>

#include <array>

#include "fonttool/glyph_editing.h"

class QLabel;

namespace zimu::app {

// The editor grid `Label26`: 384 cells of 9 pixels at a pitch of 10, lit cyan or
// dark black. A drag that starts on a cell paints every cell it passes (the one
// under the press too) lit or dark as paintLit() says. Double clicks do nothing.
class GlyphGrid : public QWidget {
  public:
    explicit GlyphGrid(QWidget* parent);

    GlyphCells cells() const { return cells_; }
    void setCells(const GlyphCells& cells);
    void setPaintLit(bool lit) { paintLit_ = lit; }
    QLabel* cell(int index) const { return labels_[index]; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void paintAt(QPoint position);
    void showCell(int index);

    std::array<QLabel*, kGridCells> labels_{};
    GlyphCells cells_{};
    bool paintLit_ = true;
    bool dragging_ = false;
};

}  // namespace zimu::app
