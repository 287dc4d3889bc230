#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

#include "sim/static_graphic.h"
#include "sim/virtual_device.h"

namespace zimu::sim {

// The picture each device shows, as a PNG beside the state file (1 bit per dot,
// ink black): <state>.dev<ADDR>.png, or <state>.dev<ADDR>.id<ID>.png for a
// second device at the same address. The logo layer writes <state>.dev<ADDR>.logo.png
// (and .id<ID>.logo.png) for the logo or QR picture. Without a state file nothing is
// written.
class GraphicFiles {
  public:
    enum class Layer { StaticGraphic, Logo };

    explicit GraphicFiles(QString statePath, Layer layer = Layer::StaticGraphic)
        : statePath_(std::move(statePath)), layer_(layer) {}

    // Writes the files of pictures that changed and removes those of pictures
    // gone; returns what could not be written.
    QStringList update(const QList<VirtualDevice>& devices);
    // The file of a device's current picture, empty when there is none.
    QString pathOf(int id) const;

  private:
    struct Written {
        QString path;
        StaticGraphic graphic;
    };

    QString fileName(const QList<VirtualDevice>& devices, const VirtualDevice& device) const;

    // The picture of this layer that a device holds, if any.
    std::optional<StaticGraphic> shownOf(const VirtualDevice& device) const;

    QString statePath_;
    Layer layer_;
    std::map<int, Written> written_;  // by device id
};

}  // namespace zimu::sim
