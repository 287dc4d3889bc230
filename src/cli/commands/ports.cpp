/*
 * Implements the ports command, which prints each COM slot from 1 to PortMap::kPortCount and then
 * the serial devices found on the machine. Each slot line marks the session's chosen port and
 * shows either a refusal reason or a PORTS.TXT override mark. A slot is also flagged when its
 * network address does not parse. Discovery reads from /dev and /sys roots that the options can
 * replace, and every discovered line is escaped before printing. A closing note on stderr explains
 * a --device override or a stored closed choice, and the status is kExitOk in every case.
 */
#include "cli/command_table.h"
#include "cli/console.h"
#include "cli/discovered_ports.h"
#include "cli/exit_status.h"
#include "cli/session.h"
#include "link/network_address.h"
#include "link/port_discovery.h"
#include "link/port_map.h"

#include <variant>

namespace zimu::cli {

namespace {

int RunPorts(Session& session, const CommandArgs& args) {
    const PortMap map = session.portMap();
    const bool deviceGiven = !session.options().devicePath.isEmpty();
    // With --device the port list is not used, so -1 matches no slot and no star is printed. A
    // portNumber of 0, the closed choice, also matches no slot because k starts at 1.
    const int chosen = deviceGiven ? -1 : session.portNumber();
    for (int k = 1; k <= PortMap::kPortCount; ++k) {
        // A refused line opens nothing; its bytes are shown only escaped, in the reason.
        const QString refusal = map.refusal(k);
        // Each line has the marker (star or space), then the port name left-aligned in at least
        // five columns, then the device path, or "-" when the slot is refused.
        QString line = QStringLiteral("%1 %2 %3")
                           .arg(k == chosen ? QStringLiteral("*") : QStringLiteral(" "))
                           .arg(PortMap::portName(k), -5)
                           .arg(refusal.isEmpty() ? map.devicePath(k) : QStringLiteral("-"));
        // A refusal takes precedence over the override mark, so a refused slot never shows
        // (PORTS.TXT).
        if (!refusal.isEmpty()) {
            line += QStringLiteral("  (") + refusal + u')';
        } else if (map.isOverridden(k)) {
            line += QStringLiteral("  (PORTS.TXT)");
        }
        // Only a path that IsNetworkAddress recognises is parsed. A result holding AddressProblem
        // appends its text; a good address adds nothing.
        if (IsNetworkAddress(map.devicePath(k))) {
            const auto address = ParseNetworkAddress(map.devicePath(k));
            if (const auto* problem = std::get_if<AddressProblem>(&address)) {
                line += QStringLiteral("  (地址有误：%1)").arg(problem->what);
            }
        }
        PrintOut(line);
    }
    DiscoveryRoots roots;
    // Each root keeps its DiscoveryRoots default unless its option is present.
    roots.dev = args.has(QStringLiteral("--dev")) ? args.value(QStringLiteral("--dev")) : roots.dev;
    roots.sys = args.has(QStringLiteral("--sys")) ? args.value(QStringLiteral("--sys")) : roots.sys;
    // An empty line separates the slot list from the discovered devices.
    PrintOut(QString());
    // Names and makers come from the devices themselves: never printed raw.
    QStringList discovered = DiscoveredPortLines(DiscoverSerialPorts(map, roots));
    for (QString& line : discovered) {
        line = EscapeControlCharacters(line);
    }
    PrintOut(discovered.join(u'\n'));
    // These notes go to stderr after both listings. The --device path is escaped in the same way
    // as the discovered lines.
    if (deviceGiven) {
        PrintErr(QStringLiteral("--device %1 is used instead of the port list")
                     .arg(EscapeControlCharacters(session.options().devicePath)));
    } else if (chosen == 0) {
        PrintErr(
            QStringLiteral("the stored choice is \"关闭\" (no port): give --port or --device"));
    }
    return kExitOk;
}

}  // namespace

// The two options only change where discovery looks; the slot list comes from the session's port
// map either way.
Command PortsCommand() {
    return {
        .name = QStringLiteral("ports"),
        .summary = QStringLiteral(
            "the port list COM1-COM18, the device path of each, and the serial devices found"),
        .options = {{QStringLiteral("--dev"), QStringLiteral("DIR"),
                     QStringLiteral("look for the devices in DIR instead of /dev")},
                    {QStringLiteral("--sys"), QStringLiteral("DIR"),
                     QStringLiteral("read their makers and models below DIR instead of /sys")}},
        .description = QStringLiteral(
            "Prints COM1 to COM18 with the device path each one opens: /dev/ttyS(k-1) by\n"
            "default, or the path of a line \"COMk=/path\" in savefiles/PORTS.TXT (marked\n"
            "\"(PORTS.TXT)\"). A \"*\" marks the port in use (--port, else COM.TXT).\n"
            "A line whose path holds a control character (a NUL byte, a tab) is refused:\n"
            "its COM number opens nothing and shows why, the character written as \\xNN.\n"
            "A port behind a network serial server shows its address (tcp://host:port or\n"
            "rfc2217://host:port); a malformed one is marked with what is wrong.\n"
            "Then the serial devices of this machine: /dev/ttyS* with a UART behind them,\n"
            "/dev/ttyUSB* and /dev/ttyACM*, each with the COM numbers that open it, the\n"
            "adapter's maker and model, its stable name under /dev/serial/by-id, the line\n"
            "of PORTS.TXT that maps an unmapped one to a free COM number, and the group to\n"
            "join when this user may not open it."),
        .run = RunPorts,
    };
}

}  // namespace zimu::cli
