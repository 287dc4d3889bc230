#pragma once

#include <QString>

#include <vector>

#include "link/port_discovery.h"

class QComboBox;

namespace zimu::app {

// The serial devices this machine has, shown in the port list: a mapped one in the
// tooltip of its COM entry, an unmapped one as an entry after the others that maps
// it to a free COM number when chosen.
class PortListAdapters {
  public:
    // Drops the entries the previous call added to list, then shows ports in it.
    // Call after the COM entries' tooltips were set.
    void show(QComboBox* list, const std::vector<DiscoveredPort>& ports);
    // The port that entry index maps, or nullptr for any other entry.
    const DiscoveredPort* offeredAt(int index) const;

  private:
    int firstEntry_ = -1;  // the first entry added; -1 none
    std::vector<DiscoveredPort> offered_;
};

// "无权读写该设备：请将用户加入 dialout 组后重新登录。" for a port this user may not use;
// empty otherwise.
QString AccessHint(const DiscoveredPort& port);

}  // namespace zimu::app
