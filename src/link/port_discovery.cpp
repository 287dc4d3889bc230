/*
 * Lists the serial devices below the device root and what is known about each. Device names are
 * gathered and sorted, ttyS entries without a UART are dropped, and each remaining device gets its
 * by-id link, its USB identity from sysfs, access information, and the COM numbers whose port map
 * path resolves to the same file. Unmapped devices are then offered free COM numbers in order.
 * AddPortMapLine appends one mapping line to the port map file, reading and writing it under a
 * lock.
 */
#include "link/port_discovery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <fcntl.h>
#include <linux/serial.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "link/device_access.h"
#include "link/port_map.h"
#include "settings/file_lock.h"
#include "settings/file_names.h"
#include "settings/program_folder.h"
#include "settings/settings_files.h"

namespace zimu {

namespace {

// Shown and written paths keep this prefix; it is swapped for roots.dev only when a file is
// actually looked at.
const QString kDevPrefix = QStringLiteral("/dev/");
// How far above a tty's sysfs device the USB device with its identity may lie
// (ttyUSB0 -> interface 1-1:1.0 -> device 1-1).
constexpr int kUsbParentLevels = 4;

struct DeviceName {
    // The kind is the first sort key, so every ttyS comes before every ttyUSB, and every ttyUSB
    // before every ttyACM.
    int kind = 0;  // 0 ttyS, 1 ttyUSB, 2 ttyACM
    int number = 0;
    QString name;
};

std::vector<DeviceName> SerialDeviceNames(const QString& devRoot) {
    // Anchored, with one to three digits: "ttyUSB12" gives kind "USB" and number 12, while "ttyS"
    // alone or "ttyS1234" does not match.
    static const QRegularExpression pattern(QStringLiteral("^tty(S|USB|ACM)(\\d{1,3})$"));
    std::vector<DeviceName> names;
    const QStringList entries = QDir(devRoot).entryList(QDir::AllEntries | QDir::System);
    for (const QString& entry : entries) {
        const auto match = pattern.match(entry);
        if (!match.hasMatch()) {
            continue;
        }
        const QString kind = match.captured(1);
        names.push_back({kind == u"S"     ? 0
                         : kind == u"USB" ? 1
                                          : 2,
                         match.captured(2).toInt(), entry});
    }
    // Numbers compare as integers, so ttyS2 comes before ttyS10, which plain name order would
    // reverse.
    std::sort(names.begin(), names.end(), [](const DeviceName& a, const DeviceName& b) {
        return a.kind != b.kind ? a.kind < b.kind : a.number < b.number;
    });
    return names;
}

// First line of a small sysfs attribute, trimmed; nothing when it is missing.
QString ReadAttribute(const QString& path) {
    QFile file(path);
    // The isFile check keeps directories and missing paths out; readLine(256) bounds what a single
    // attribute can contribute.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    return QString::fromUtf8(file.readLine(256)).trimmed();
}

// Opened without blocking (O_NONBLOCK: no wait for carrier) and asked what it is.
bool UartAnswers(const QString& path) {
    struct stat info {};
    const QByteArray name = QFile::encodeName(path);
    // Only character devices are opened, so a regular file or a dangling name under the root never
    // counts as a port.
    if (::stat(name.constData(), &info) != 0 || !S_ISCHR(info.st_mode)) {
        return false;
    }
    // O_NOCTTY keeps the probe from making the port this process's controlling terminal.
    const int fd = ::open(name.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A port this user may not open still exists; the list says who may.
        return errno == EACCES || errno == EPERM;
    }
    bool answers = false;
    serial_struct serial{};
    if (::ioctl(fd, TIOCGSERIAL, &serial) == 0) {
        // When TIOCGSERIAL succeeds, its type decides; PORT_UNKNOWN means no UART behind the name.
        // Drivers that lack the ioctl fall back to tcgetattr.
        answers = serial.type != PORT_UNKNOWN;
    } else {
        termios tio{};
        answers = ::tcgetattr(fd, &tio) == 0;
    }
    ::close(fd);
    return answers;
}

bool TtySAnswers(const DiscoveryRoots& roots, const QString& name) {
    const QString typeFile =
        roots.sys + QStringLiteral("/class/tty/") + name + QStringLiteral("/type");
    // A sysfs type attribute, when present, decides without opening the device.
    if (QFileInfo::exists(typeFile)) {
        bool ok = false;
        const int type = ReadAttribute(typeFile).toInt(&ok);
        return ok && type != 0;  // 0: no UART at this address
    }
    return UartAnswers(roots.dev + u'/' + name);
}

// The canonical target of every by-id link -> its "/dev/serial/by-id/..." name.
QHash<QString, QString> StableNames(const QString& devRoot) {
    QHash<QString, QString> names;
    const QDir byId(devRoot + QStringLiteral("/serial/by-id"));
    const QStringList entries =
        byId.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        // A link whose target cannot be resolved gives an empty path and is skipped. Entries come
        // in name order, so when several links share a target, the first one by name is kept.
        const QString target = QFileInfo(byId.filePath(entry)).canonicalFilePath();
        if (!target.isEmpty() && !names.contains(target)) {
            names.insert(target, kDevPrefix + QStringLiteral("serial/by-id/") + entry);
        }
    }
    return names;
}

// "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0" -> "FTDI FT232R USB UART A50285BI".
QString LabelOfStableName(const QString& stablePath) {
    static const QRegularExpression suffix(QStringLiteral("-if\\d+(-port\\d+)?$"));
    QString label = QFileInfo(stablePath).fileName();
    // Drops the bus prefix ("usb-"); the suffix pattern then removes "-if00-port0" or "-if00".
    label.remove(QRegularExpression(QStringLiteral("^[a-z]+-")));
    label.remove(suffix);
    label.replace(u'_', u' ');
    return label.simplified();
}

// The USB device above a tty's sysfs node: its maker, product, serial and ids.
void ReadUsbIdentity(const DiscoveryRoots& roots, const QString& name, DiscoveredPort& port) {
    // The walk stops as soon as the directory leaves the canonical sys root, so a parent outside
    // roots.sys is never read.
    const QString sysRoot = QFileInfo(roots.sys).canonicalFilePath();
    QString dir =
        QFileInfo(roots.sys + QStringLiteral("/class/tty/") + name + QStringLiteral("/device"))
            .canonicalFilePath();
    // Level 0 is the tty's own device directory; the loop checks at most kUsbParentLevels + 1
    // directories, and the first one with idVendor wins.
    for (int level = 0; level <= kUsbParentLevels && !dir.isEmpty() && !sysRoot.isEmpty() &&
                        dir.startsWith(sysRoot + u'/');
         ++level) {
        if (QFileInfo::exists(dir + QStringLiteral("/idVendor"))) {
            port.maker = ReadAttribute(dir + QStringLiteral("/manufacturer"));
            port.model = ReadAttribute(dir + QStringLiteral("/product"));
            port.serialNumber = ReadAttribute(dir + QStringLiteral("/serial"));
            port.usbId = ReadAttribute(dir + QStringLiteral("/idVendor")) + u':' +
                         ReadAttribute(dir + QStringLiteral("/idProduct"));
            return;
        }
        // absolutePath of a directory is its parent, one level up.
        dir = QFileInfo(dir).absolutePath();
    }
}

// The file behind a port map path, with "/dev/..." read below roots.dev.
QString CanonicalBelowRoots(const DiscoveryRoots& roots, const QString& path) {
    // With dev "/tmp/d", "/dev/ttyS0" becomes "/tmp/d/ttyS0"; other paths are used as they are. A
    // missing file gives an empty result.
    const QString local =
        path.startsWith(kDevPrefix) ? roots.dev + u'/' + path.mid(kDevPrefix.size()) : path;
    return QFileInfo(local).canonicalFilePath();
}

}  // namespace

QString DiscoveredPort::preferredPath() const {
    return stablePath.isEmpty() ? devicePath : stablePath;
}

QString DiscoveredPort::description() const {
    QStringList parts;
    if (!maker.isEmpty()) {
        parts << maker;
    }
    if (!model.isEmpty()) {
        parts << model;
    }
    return parts.join(u' ');
}

QString DiscoveredPort::suggestedLine() const {
    if (suggestedPort < 1) {
        return QString();
    }
    return PortMap::portName(suggestedPort) + u'=' + preferredPath();
}

std::vector<DiscoveredPort> DiscoverSerialPorts(const PortMap& map, const DiscoveryRoots& roots) {
    const QHash<QString, QString> stableNames = StableNames(roots.dev);
    // Index 0 stays unused so that index k holds COM k's target.
    std::vector<QString> mapTargets(PortMap::kPortCount + 1);
    for (int k = 1; k <= PortMap::kPortCount; ++k) {
        mapTargets[static_cast<size_t>(k)] = CanonicalBelowRoots(roots, map.devicePath(k));
    }

    std::vector<DiscoveredPort> found;
    for (const DeviceName& device : SerialDeviceNames(roots.dev)) {
        // Only ttyS entries need the UART check; ttyUSB and ttyACM are always kept.
        if (device.kind == 0 && !TtySAnswers(roots, device.name)) {
            continue;
        }
        DiscoveredPort port;
        port.devicePath = kDevPrefix + device.name;
        const QString local = roots.dev + u'/' + device.name;
        const QString canonical = QFileInfo(local).canonicalFilePath();
        port.stablePath = stableNames.value(canonical);
        ReadUsbIdentity(roots, device.name, port);
        if (port.model.isEmpty() && !port.stablePath.isEmpty()) {
            port.model = LabelOfStableName(port.stablePath);
        }
        for (int k = 1; k <= PortMap::kPortCount; ++k) {
            // The emptiness check keeps an unresolvable device from matching every unresolvable
            // map entry, since both would be empty strings.
            if (!canonical.isEmpty() && mapTargets[static_cast<size_t>(k)] == canonical) {
                port.ports << k;
                if (map.isOverridden(k)) {
                    port.portsFileEntries << k;
                }
            }
        }
        port.accessDenied = AccessDenied(local);
        if (port.accessDenied) {
            port.accessGroup = DeviceAccessGroup(local);
        }
        found.push_back(port);
    }

    // Free: no PORTS.TXT line, and the default /dev/ttyS(k-1) is no port found here.
    int next = 1;
    // next persists across calls, so successive unmapped ports get distinct, rising numbers, and 0
    // once all are used. Example: COM1 has a PORTS.TXT line and /dev/ttyS1 was found, so COM1 and
    // COM2 are taken and the first unmapped port gets COM3.
    auto nextFree = [&]() {
        for (; next <= PortMap::kPortCount; ++next) {
            const QString byDefault = QStringLiteral("/dev/ttyS%1").arg(next - 1);
            const bool taken =
                map.isOverridden(next) ||
                std::any_of(found.begin(), found.end(),
                            [&](const DiscoveredPort& p) { return p.devicePath == byDefault; });
            if (!taken) {
                // Returns the current number and moves past it, so the next call starts at the
                // following one.
                return next++;
            }
        }
        return 0;
    };
    for (DiscoveredPort& port : found) {
        if (port.ports.isEmpty()) {
            port.suggestedPort = nextFree();
        }
    }
    return found;
}

SaveResult AddPortMapLine(const ProgramFolder& folder, int portNumber, const QString& path) {
    SaveResult result;
    const QString file = folder.savefile(files::kPortMapFile);
    // The savefiles folder must exist before the lock and the file can be created in it.
    if (!folder.ensureSavefiles()) {
        result.note(false, file);
        return result;
    }
    // The lock lives until the function returns, so the read and the rewrite happen under it
    // together. A file that does not exist yet starts from an empty list.
    const FileLock lock(ReplacedFilePath(file) + QStringLiteral(".lock"));
    const auto existing = ReadTextLines(file);
    if (!existing && QFileInfo::exists(file)) {
        result.note(false, file);  // unreadable: replacing it would lose its lines
        return result;
    }
    QStringList lines = existing.value_or(QStringList());
    lines << PortMap::portName(portNumber) + u'=' + path;
    // The result records whether the write succeeded, together with the file's path.
    result.note(WriteTextLines(file, lines), file);
    return result;
}

}  // namespace zimu
