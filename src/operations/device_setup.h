#pragma once

#include <QString>

#include <optional>

#include "operations/operation_result.h"
#include "protocol/targets.h"

namespace zimu {

class Operator;
class ProgramFolder;
class SerialLink;

// Device setup commands: every frame goes to address 255 and none uses the
// target choice. The window updates its labels from what these return.
// Frames: protocol/setup_frames.h.

// Tells every device the new rate (5A 5B FF 17 99 B), shows "操作完成", stores
// the index in "BTL.TXT" and switches the link to the rate. A serial failure is
// shown and returned; nothing is stored then. A "BTL.TXT" that cannot be saved is
// shown ("无法保存文件：" + path, and that the devices use the new rate) instead of
// "操作完成" and ends as PortFailed with WriteFailed (exit status 1 in zimu-cli). An index outside
// 0-7 sends nothing and is refused (nothing shown).
OperationResult ChangeBaudRate(SerialLink& link, Operator& op, const ProgramFolder& folder,
                               int baudIndex);

struct DeviceParams {
    // Done when a device answered; no answer when none did; port failed or
    // refused (no port chosen) when nothing could be tried.
    OperationResult status;
    bool found = false;
    QString text;        // the result text the window shows
    int address = -1;    // the last address answered (for Text1), even without a version
    int baudIndex = -1;  // the rate that answered
    QString versionHex;  // the version byte's two hex digits
};
// Tries 115200 down to 1200 bit/s for a device that answers the address and the
// version query. On success the link stays at that rate and "BTL.TXT" holds its index;
// a "BTL.TXT" that cannot be saved is shown ("无法保存文件：" + path) and the status is
// PortFailed with WriteFailed (the text and the values are there all the same).
// Nobody answering gives the communication-error text and the old line settings.
// An answer that arrives after its question timed out is dropped before the next
// question, never taken for that one's. Over a raw tcp:// port the server sets the
// rate, so the device is asked once at the current settings: the text says the rate
// cannot be told from there, nothing goes to "BTL.TXT" and baudIndex stays -1.
// The text is empty when nothing could be tried (no port chosen, or the port failed
// to open or to write): the message has been shown then.
DeviceParams ReadDeviceParams(SerialLink& link, Operator& op, const ProgramFolder& folder);

// 5A 5B FF 15 06 00 and wait for 0x88: done; "通信错误！" (no answer, or a wrong
// one) otherwise. A port that fails to open is reported by the link and nothing
// is written.
OperationResult FactoryReset(SerialLink& link, Operator& op);
// 5A 5B FF E5 and wait for 0x88, as FactoryReset.
OperationResult RestartDevice(SerialLink& link, Operator& op);
// Restarts the current targets alone (5A 5B A 15 05 N, then the queue), so that they
// show what was just sent and the other devices keep theirs. Nothing is answered:
// done once the frames have left. A failed line has been shown by the link.
OperationResult RestartTargets(SerialLink& link, const ResolvedTarget& target);

// Asks the one-device question; on Yes writes 5A 5B FF 11 00 V (done when sent).
// An address outside 0-254 is refused: nothing asked, nothing sent.
OperationResult WriteDeviceAddress(SerialLink& link, Operator& op, int address);

struct FactoryOptions {
    bool deleteBootCaptions = false;
    std::optional<int> baudIndex;  // change every device's rate to this index
};
// The "确定" of the factory-reset options: the warning question, the baud frame
// at all eight rates, the delete step. Nothing chosen is refused with
// "还没有选择项，至少得选择一项！"; No to the warning declines; a port that failed
// has been shown and the old line settings are kept. A new rate that cannot be
// stored is reported at the end as ChangeBaudRate reports it.
OperationResult ApplyFactoryOptions(SerialLink& link, Operator& op, const ProgramFolder& folder,
                                    const FactoryOptions& options);

}  // namespace zimu
