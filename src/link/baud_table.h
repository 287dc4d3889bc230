#pragma once

#include <QString>

#include <array>
#include <optional>

#include "settings/stored_choices.h"

namespace zimu {

// Baud index 0-7 as stored in "BTL.TXT" and sent in the baud-rate command.
inline constexpr std::array<int, 8> kBaudTable = {1200,  2400,  4800,  9600,
                                                  19200, 38400, 57600, 115200};
inline constexpr int kDefaultBaudIndex = StoredChoices::kDefaultBaudIndex;

std::optional<int> BaudIndexOf(int baudRate);

// "115200,N,8,1"
QString LineSettingsFor(int baudRate);
// The rate of a line settings string, or nothing when it is not "RATE,N,8,1" with a table rate.
std::optional<int> BaudRateOfLineSettings(const QString& settings);

}  // namespace zimu
