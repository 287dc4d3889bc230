#pragma once

#include <QList>
#include <QString>

#include <vector>

#include "settings/save_result.h"

namespace zimu {

class PortMap;
class ProgramFolder;

// Where the machine's device files and sysfs lie; tests point them at a scratch tree.
// Paths shown and written stay "/dev/..." whatever dev is.
struct DiscoveryRoots {
    QString dev = QStringLiteral("/dev");
    QString sys = QStringLiteral("/sys");
};

// One serial device of this machine: a /dev/ttyS* with a UART behind it, or a USB
// adapter (/dev/ttyUSB*, /dev/ttyACM*).
struct DiscoveredPort {
    QString devicePath;           // "/dev/ttyUSB0"
    QString stablePath;           // "/dev/serial/by-id/usb-FTDI_..."; empty when udev made none
    QString maker;                // the adapter's "manufacturer" in sysfs: "FTDI"
    QString model;                // its "product", else read from the by-id name
    QString serialNumber;         // its "serial"
    QString usbId;                // "0403:6001"
    QList<int> ports;             // the COM numbers that open it (PORTS.TXT or the default)
    QList<int> portsFileEntries;  // those of them named by a line of PORTS.TXT
    bool accessDenied = false;    // this user may not read and write it
    QString accessGroup;          // then: the group that may ("dialout"), if any
    int suggestedPort = 0;        // unmapped: the free COM number offered; 0 none

    // The by-id path when there is one (it survives replugging), else the device path.
    QString preferredPath() const;
    // "FTDI FT232R USB UART"; empty for a port with nothing known about it.
    QString description() const;
    // "COM3=/dev/serial/by-id/..." that maps it to suggestedPort; empty when none.
    QString suggestedLine() const;
};

// The serial devices below roots.dev, in the order ttyS, ttyUSB, ttyACM (by number),
// each with what roots.sys and roots.dev/serial/by-id tell about it and the COM
// numbers map gives it. A ttyS counts when sysfs gives it a UART type other than 0,
// or, without that file, when it opens without blocking and answers TIOCGSERIAL or
// tcgetattr. Unmapped ports are offered the free COM numbers in turn: those that no
// PORTS.TXT line names and whose default /dev/ttyS(k-1) is not a discovered port.
std::vector<DiscoveredPort> DiscoverSerialPorts(const PortMap& map,
                                                const DiscoveryRoots& roots = DiscoveryRoots());

// "COMk=path" added as the last line of "savefiles/PORTS.TXT", the lines already there
// kept as they are; the file is replaced atomically under a lock.
[[nodiscard]] SaveResult AddPortMapLine(const ProgramFolder& folder, int portNumber,
                                        const QString& path);

}  // namespace zimu
