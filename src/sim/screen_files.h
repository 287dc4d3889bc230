#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

#include "preview/screen_state.h"
#include "sim/virtual_device.h"

namespace zimu::sim {

// --screen DIR: the screen of every device as a PNG, DIR/dev<ADDR>.png (a second device
// at the same address: dev<ADDR>.id<ID>.png), replaced whole (temporary file, rename).
// A screen is drawn again when what it shows changed, and while something moves on it
// (a scrolling caption, a logo rhythm) every kDeviceDrawing.movingRefreshMs.
class ScreenFiles {
  public:
    explicit ScreenFiles(QString folder) : folder_(std::move(folder)) {}

    bool enabled() const { return !folder_.isEmpty(); }
    // Draws the screens that changed or are due; returns what could not be written.
    QStringList update(const QList<VirtualDevice>& devices, qint64 nowMs);
    // When a moving screen is next due, if one moves.
    std::optional<qint64> nextRefreshMs() const;

  private:
    struct Shown {
        QString path;
        preview::ScreenState state;
        // The scrolling caption as last seen, to tell a new one from one running on.
        QByteArray scrollingBytes;
        int restarts = 0;
        qint64 scrollStartMs = 0;
        std::optional<qint64> dueMs;  // next drawing of a moving screen
    };

    QString fileName(const QList<VirtualDevice>& devices, const VirtualDevice& device) const;
    qint64 scrollStartOf(const DeviceState& state, const Shown* before, qint64 nowMs) const;

    QString folder_;
    std::map<int, Shown> shown_;  // by device id
};

}  // namespace zimu::sim
