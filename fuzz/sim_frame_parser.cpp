// zimu-sim's side of the line: the byte stream cut into frames and blocks, in
// pieces and at line speeds the input chooses, each unit handed to a bus of three
// devices. Every byte that arrives is reported in exactly one unit.
#include <QList>

#include "fuzz_support.h"
#include "sim/bus.h"
#include "sim/command_table.h"
#include "sim/frame_parser.h"
#include "sim/virtual_device.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {  // NOLINT
    using namespace zimu::sim;
    if (size < 2) {
        return 0;
    }
    static const CommandTable table = StandardCommands();
    Bus bus(table, {VirtualDevice(0, DeviceConfig{0, 115200, 0x12, {}}),
                    VirtualDevice(1, DeviceConfig{7, 115200, 0x12, {}}),
                    VirtualDevice(2, DeviceConfig{12, 9600, 0x12, {}})});
    FrameParser parser(table, 500);
    // The first byte: piece size (1-16) and, in its top bits, how often the speed changes.
    const int piece = (data[0] & 0x0F) + 1;
    const bool changeSpeed = (data[0] & 0x10) != 0;
    const QByteArray stream = zimu::fuzz::InputBytes(data + 1, size - 1);
    QByteArray reported;
    qint64 now = 0;
    const auto take = [&](const QList<ParsedUnit>& units) {
        for (const ParsedUnit& unit : units) {
            reported += unit.bytes;
            (void)bus.deliver(unit);
        }
        (void)bus.advanceClock(now);
    };
    for (qsizetype at = 0; at < stream.size(); at += piece) {
        const int baud = changeSpeed && (at / piece) % 7 == 3 ? 9600 : 115200;
        take(parser.feed(stream.mid(at, piece), baud, now));
        // A pause after a 0x00 byte, long enough to drop what is half-received.
        now += stream[at] == 0 ? 600 : 1;
        take(parser.expire(now));
    }
    now += 100000;
    take(parser.expire(now));
    if (parser.deadline().has_value()) {
        __builtin_trap();  // nothing may wait for ever
    }
    if (reported != stream) {
        __builtin_trap();  // every byte in exactly one unit, in order
    }
    return 0;
}
