// "savefiles/PORTS.TXT": lines "COMk=/path" that map the port list to device paths.
#include "fuzz_support.h"
#include "link/port_map.h"
#include "settings/file_names.h"
#include "settings/program_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {  // NOLINT
    using namespace zimu;
    fuzz::ScratchFolder& scratch = fuzz::ScratchFolder::instance();
    const ProgramFolder folder(scratch.reset());
    scratch.write(QStringLiteral("savefiles/") + files::kPortMapFile, fuzz::InputBytes(data, size));
    const PortMap map = PortMap::load(folder);
    for (int port = -1; port <= PortMap::kPortCount + 1; ++port) {
        const QString path = map.devicePath(port);
        if ((port < 1 || port > PortMap::kPortCount) && !path.isEmpty()) {
            __builtin_trap();  // only COM1-COM18 have a path
        }
        for (const QChar c : path) {
            if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F)) {
                __builtin_trap();  // a path with a control character is refused
            }
        }
        const QString refusal = map.refusal(port);
        if (!refusal.isEmpty() && (!path.isEmpty() || !map.isOverridden(port))) {
            __builtin_trap();  // a refused line opens nothing
        }
        for (const QChar c : EscapeControlCharacters(refusal)) {
            if (c.unicode() < 0x20) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
