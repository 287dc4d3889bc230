#pragma once

#include <QStringList>

#include <vector>

#include "link/port_discovery.h"

namespace zimu::cli {

// What `zimu-cli ports` prints below the port list about the machine's serial
// devices: each one's path, COM numbers, maker and model, by-id name, the
// PORTS.TXT line that maps an unmapped one, and the group to join for one this
// user may not open.
QStringList DiscoveredPortLines(const std::vector<DiscoveredPort>& ports);

}  // namespace zimu::cli
