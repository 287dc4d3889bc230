#include "link/port_map.h"

#include <QRegularExpression>

#include "settings/file_names.h"
#include "settings/program_folder.h"
#include "settings/settings_files.h"

namespace zimu {

PortMap::PortMap() {
    for (int k = 1; k <= kPortCount; ++k) {
        paths_[static_cast<size_t>(k)] = QStringLiteral("/dev/ttyS%1").arg(k - 1);
    }
}

PortMap PortMap::load(const ProgramFolder& folder) {
    const auto lines = ReadTextLines(folder.savefile(files::kPortMapFile));
    return lines ? fromLines(*lines) : PortMap();
}

PortMap PortMap::fromLines(const QStringList& lines) {
    // "COM3=/dev/ttyUSB0", with any letter case and blanks around the parts.
    static const QRegularExpression entry(
        QStringLiteral("^\\s*COM\\s*(\\d{1,2})\\s*=\\s*(\\S(?:.*\\S)?)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    PortMap map;
    for (const QString& line : lines) {
        const auto match = entry.match(line);
        if (!match.hasMatch()) {
            continue;
        }
        const int k = match.captured(1).toInt();
        if (k < 1 || k > kPortCount) {
            continue;
        }
        map.paths_[static_cast<size_t>(k)] = match.captured(2);
        map.overridden_[static_cast<size_t>(k)] = true;
    }
    return map;
}

QStringList PortMap::portListEntries() {
    QStringList entries;
    for (int k = 0; k <= kPortCount; ++k) {
        entries << portName(k);
    }
    return entries;
}

QString PortMap::portName(int portNumber) {
    if (portNumber == 0) {
        return QStringLiteral("关闭");
    }
    return QStringLiteral("COM%1").arg(portNumber);
}

QString PortMap::devicePath(int portNumber) const {
    if (portNumber < 1 || portNumber > kPortCount) {
        return QString();
    }
    return paths_[static_cast<size_t>(portNumber)];
}

bool PortMap::isOverridden(int portNumber) const {
    return portNumber >= 1 && portNumber <= kPortCount &&
           overridden_[static_cast<size_t>(portNumber)];
}

}  // namespace zimu
