/*
 * Turns a list of discovered serial devices into display lines. The output is a header, then for
 * each device a line with its path, the port names it maps to, its description and its USB id.
 * Indented lines follow for a stable path, for a mapping hint when the device is unmapped, and for
 * an access hint when the user cannot open it.
 */
#include "cli/discovered_ports.h"

#include "link/port_map.h"

namespace zimu::cli {

namespace {

QString MappingText(const DiscoveredPort& port) {
    // A device with no mapped port numbers reads "not mapped"; the hint for mapping it is added by
    // DiscoveredPortLines.
    if (port.ports.isEmpty()) {
        return QStringLiteral("not mapped");
    }
    QStringList names;
    for (const int k : port.ports) {
        // Each mapped number becomes its port name, tagged " (PORTS.TXT)" when that number is
        // among the file's entries; the names are joined with ", ".
        names << PortMap::portName(k) + (port.portsFileEntries.contains(k)
                                             ? QStringLiteral(" (PORTS.TXT)")
                                             : QString());
    }
    return names.join(QStringLiteral(", "));
}

}  // namespace

QStringList DiscoveredPortLines(const std::vector<DiscoveredPort>& ports) {
    // An empty list still yields one explanatory line, so the caller always has something to
    // print.
    if (ports.empty()) {
        return {QStringLiteral(
            "no serial devices found (/dev/ttyS* with a UART, /dev/ttyUSB*, /dev/ttyACM*)")};
    }
    QStringList lines{QStringLiteral("serial devices of this machine:")};
    for (const DiscoveredPort& port : ports) {
        // A width of -13 left-aligns the path and pads it on the right to 13 characters, so the
        // mapping column lines up for shorter paths.
        QString first = QStringLiteral("  %1 %2").arg(port.devicePath, -13).arg(MappingText(port));
        if (!port.description().isEmpty()) {
            first += QStringLiteral("  ") + port.description();
        }
        if (!port.usbId.isEmpty()) {
            first += QStringLiteral(" [") + port.usbId + u']';
        }
        lines << first;
        if (!port.stablePath.isEmpty()) {
            lines << QStringLiteral("      ") + port.stablePath;
        }
        if (port.ports.isEmpty()) {
            // A suggestedPort below 1 means no free port number is left to suggest, which the
            // second text explains.
            lines << (port.suggestedPort >= 1
                          ? QStringLiteral("      map it with this line in savefiles/PORTS.TXT: ") +
                                port.suggestedLine()
                          : QStringLiteral("      COM1-COM18 are all mapped: free one in "
                                           "savefiles/PORTS.TXT to map it"));
        }
        if (port.accessDenied) {
            lines << (port.accessGroup.isEmpty()
                          ? QStringLiteral("      no access for this user, and its group may not "
                                           "use it either: ask the administrator")
                          : QStringLiteral("      no access for this user: join the group %1 "
                                           "(sudo usermod -aG %1 $USER), then log in again")
                                .arg(port.accessGroup));
        }
    }
    return lines;
}

}  // namespace zimu::cli
