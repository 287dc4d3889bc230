#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

#include "operator/operator.h"

namespace zimu {

class ProgramFolder;

// Where targeted commands go: the three options of the target panel.
enum class TargetChoice : int {
    Broadcast = 0,   // "按广播"
    OneAddress = 1,  // "按指定地址": the address box
    Queue = 2,       // "按地址队列": the checked rows of the address book
};

// "按广播", "按指定地址", "按地址队列": the option buttons' captions.
QString targetChoiceText(TargetChoice choice);
// 0-2 to a choice; nothing for any other index.
std::optional<TargetChoice> targetChoiceFromIndex(int index);

// What the window holds for the target choice: the selected option, the address
// box and the verify option "发送后校验是否成功", plus the address book's queue
// text at the moment of the send (QueuedAddressText).
struct TargetSet {
    TargetChoice choice = TargetChoice::Broadcast;
    QString addressText = QStringLiteral("0");  // the address box
    bool verify = false;                        // the verify option (follows the choice)
    QString queuedText;                         // "007012200": three digits per checked row
};

// A targeted frame's address byte, count byte and the queued addresses that end it.
// Broadcast: FF, 0, none. One address: that address, 0, none. Queue: FF, N, N bytes.
struct ResolvedTarget {
    std::uint8_t address = 0xFF;
    std::uint8_t count = 0;
    QByteArray list;  // exactly count bytes

    bool operator==(const ResolvedTarget&) const = default;
};

// The stored choice: "Gb_Dl_Dz.TXT" in "savefiles" (read under any letter case).
// A missing file, or one that does not hold 0, 1 or 2, means broadcast.
TargetChoice loadTargetChoice(const ProgramFolder& folder);
void storeTargetChoice(const ProgramFolder& folder, TargetChoice choice);

// The option handler: stores the choice and sets the verify option, which is
// off for broadcast and on otherwise.
void selectTargetChoice(TargetSet& targets, const ProgramFolder& folder, TargetChoice choice);
bool verifyFollowsChoice(TargetChoice choice);

// A choice with the verify option as the option handler leaves it, and the other
// fields at their start-up values.
TargetSet targetSetFor(TargetChoice choice);

// The addresses of a queue text, three digits each; nothing when a group is not
// three decimal digits or names an address above 255.
std::optional<QByteArray> parseQueuedAddressText(const QString& queuedText);

// The address byte, count and queue for the current choice. Nothing when the
// command must not be sent; the reason has been shown through op then:
// - queue with no checked row:
// "你选择了“按地址队列”发送方式，但尚未编辑设备地址，或没有选择对象地址！";
// - queue with more than 255 checked rows (the count is one byte): a message that says so;
// - one address with an empty or invalid address box: the address box's message.
std::optional<ResolvedTarget> ResolveTargets(const TargetSet& targets, Operator& op);
std::optional<ResolvedTarget> ResolveTargets(TargetChoice choice, const QString& addressText,
                                             const QString& queuedText, Operator& op);

// What a check of an input box asks the window to do: nothing (accepted), or
// show message (with title and icon) and put correctedText back into the box.
struct FieldCheck {
    bool accepted = true;
    QString message;
    QString title;
    Operator::Icon icon = Operator::Icon::None;
    QString correctedText;  // the box's text afterwards (the text itself when accepted)

    // Shows the message, if any, through op.
    void show(Operator& op) const;
};

// The address box checks on every change: empty is accepted; not a whole number
// from 0 ("地址码必须为0-255的十进制数") or 256 and more ("地址码不能大于255"),
// error icon, title "错误", box reset to "0".
FieldCheck checkAddressBox(const QString& text);

// A one-address target from the address box: 0-255, plain decimal digits only.
std::optional<std::uint8_t> addressBoxValue(const QString& text);

// Messages of the target resolution, shown with the error icon and an empty title.
QString emptyQueueMessage();
QString queueTooLongMessage(int checkedRows);

}  // namespace zimu
