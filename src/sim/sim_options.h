#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

#include "sim/virtual_device.h"

namespace zimu::sim {

struct SimOptions {
    QString linkPath;
    QString logPath;
    QString statePath;
    QString listenAddress;        // "127.0.0.1:4001": the bus also behind a raw TCP port
    QString screenDir;            // --screen: one PNG per device's screen
    QString dataDir;              // --data-dir: the default folder of the four above
    int lineBaud = 115200;        // the pseudo-terminal's speed before the program sets one
    QList<DeviceConfig> devices;  // in bus order
    bool pace = false;
    std::optional<qint64> closeAfterBytes;
    int frameTimeoutMs = 500;
    bool showHelp = false;
};

struct OptionsError {
    QString message;
};

// The names zimu-sim gives its files in the --data-dir folder when their own options
// are not given: the ones a program folder of zimu expects (its 预览 finds the screens
// beside the line's link).
inline constexpr char kDataDirLinkName[] = "zimu-sim.tty";
inline constexpr char kDataDirLogName[] = "zimu-sim.log";
inline constexpr char kDataDirStateName[] = "zimu-sim-state.json";
inline constexpr char kDataDirScreenFolder[] = "zimu-sim-screen";

// Reads zimu-sim's command line (without the program name).
std::variant<SimOptions, OptionsError> ParseSimOptions(const QStringList& arguments);

// The --help text.
QString SimUsage();

// "0x12" or "18": one byte; nothing when it is neither or out of range.
std::optional<int> ParseByteValue(const QString& text);

}  // namespace zimu::sim
