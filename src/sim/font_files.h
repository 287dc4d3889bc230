#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <map>

#include "sim/virtual_device.h"

namespace zimu::sim {

// Beside the state file: a device's downloaded font library as it holds it,
// <state>.dev<ADDR>.font.bin, and the overlay characters drawn from it,
// <state>.dev<ADDR>.chars.png (".id<ID>" added for a second device at the same
// address). Without a state file nothing is written.
class FontFiles {
  public:
    explicit FontFiles(QString statePath) : statePath_(std::move(statePath)) {}

    // Writes what changed; returns what could not be written.
    QStringList update(const QList<VirtualDevice>& devices);
    QString libraryPathOf(int id) const;
    QString charactersPathOf(int id) const;

  private:
    struct Written {
        QString library;
        int download = 0;
        QString characters;
        QList<int> codes;
    };

    QString baseName(const QList<VirtualDevice>& devices, const VirtualDevice& device) const;

    QString statePath_;
    std::map<int, Written> written_;  // by device id
};

}  // namespace zimu::sim
