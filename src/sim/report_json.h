#pragma once

#include <QJsonObject>

#include "sim/bus.h"

namespace zimu::sim {

// The log entry of one unit from the line: what it was, its bytes in hex, which
// devices took or ignored it and why, and what they answered.
QJsonObject ReportEntry(const BusReport& report, int frameTimeoutMs);

}  // namespace zimu::sim
