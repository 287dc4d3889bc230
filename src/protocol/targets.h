#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdint>
#include <optional>

namespace zimu {

// The address byte of the most recent successful resolution (0 before any): the
// keypad's style frame goes there without resolving again. The window's target panel
// and the zimu-cli session each hold one; sends resolve off the window's thread.
class LastResolvedAddress {
  public:
    std::uint8_t get() const { return address_.load(); }
    void set(std::uint8_t address) { address_.store(address); }

  private:
    std::atomic<std::uint8_t> address_{0};
};

// Where targeted commands go: the three options of the target panel.
enum class TargetChoice : int {
    Broadcast = 0,   // "按广播"
    OneAddress = 1,  // "按指定地址": the address box
    Queue = 2,       // "按地址队列": the checked rows of the address book
};

// "按广播", "按指定地址", "按地址队列": the option buttons' captions.
QString TargetChoiceText(TargetChoice choice);
// 0-2 to a choice; nothing for any other index.
std::optional<TargetChoice> TargetChoiceFromIndex(int index);
// The verify option "发送后校验是否成功" as choosing an option leaves it: off for
// broadcast, on otherwise.
bool VerifyFollowsChoice(TargetChoice choice);

// The targets at the moment of a send, as values: the selected option, the address
// box's address (nothing when the box holds no address, with the message that
// says why), the checked rows' addresses in row order, and the verify option.
struct TargetSet {
    TargetChoice choice = TargetChoice::Broadcast;
    std::optional<std::uint8_t> address = 0;
    QString addressRefusal;  // the address box's message when address is empty
    QByteArray queue;
    // Checked rows whose address cannot be queued ("第3行“255”"); the operator is
    // told before a queue send, so that no device is left out without a word.
    QString skippedRows;
    bool verify = false;
    // Where a successful resolution of this set is noted, when anyone keeps it.
    LastResolvedAddress* lastResolved = nullptr;
};

// A choice with the verify option as choosing it leaves it, the address box at its
// start-up value 0 and no queue.
TargetSet TargetSetFor(TargetChoice choice);

// A targeted frame's address byte, count byte and the queued addresses that end it.
// Broadcast: FF, 0, none. One address: that address, 0, none. Queue: FF, N, N bytes.
struct ResolvedTarget {
    std::uint8_t address = 0xFF;
    std::uint8_t count = 0;
    QByteArray list;  // exactly count bytes

    bool operator==(const ResolvedTarget&) const = default;
};

// The resolution of a target set: the frame's target, or the message that stops
// the send (shown with the error icon; title "错误" for the address box's).
struct TargetResolution {
    std::optional<ResolvedTarget> target;
    QString refusal;
    QString refusalTitle;
    // Shown before the send goes on or is refused (warning icon): the skipped rows.
    QString warning;
};
// - queue with no checked row:
//   "你选择了“按地址队列”发送方式，但尚未编辑设备地址，或没有选择对象地址！";
// - queue with more than 255 checked rows (the count is one byte): a message that says so;
// - one address with an empty or invalid address box: the address box's message.
// A successful resolution's address byte is noted in targets.lastResolved when given.
TargetResolution ComputeTargetResolution(const TargetSet& targets);

// Messages of the target resolution, shown with the error icon and an empty title.
QString EmptyQueueMessage();
QString QueueTooLongMessage(int checkedRows);
// The warning about checked rows that the queue leaves out.
QString SkippedRowsMessage(const QString& skippedRows);

}  // namespace zimu
