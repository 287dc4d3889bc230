/*
 * Turns the target panel's state into a targeted frame's address byte, count byte and queue, or
 * into the message that stops the send. ComputeTargetResolution resolves the selected choice
 * first. It then notes the resulting address byte in the shared LastResolvedAddress and, for queue
 * sends, adds the skipped-rows warning. The caption, index and verify helpers map the panel's
 * three options.
 */
#include "protocol/targets.h"

namespace zimu {

namespace {

// A queue larger than the one-byte count can hold is refused with its size: 256 checked rows give
// "…现在选择了256个".
constexpr int kMaxQueueLength = 255;  // the count byte

TargetResolution Refuse(const QString& message, const QString& title = QString()) {
    return {std::nullopt, message, title, {}};
}

}  // namespace

QString TargetChoiceText(TargetChoice choice) {
    switch (choice) {
        case TargetChoice::Broadcast:
            return QStringLiteral("按广播");
        case TargetChoice::OneAddress:
            return QStringLiteral("按指定地址");
        case TargetChoice::Queue:
            return QStringLiteral("按地址队列");
    }
    return QString();
}

std::optional<TargetChoice> TargetChoiceFromIndex(int index) {
    // Indexes match the enumerators' values 0-2, so the cast below stays in range.
    if (index < 0 || index > 2) {
        return std::nullopt;
    }
    return static_cast<TargetChoice>(index);
}

bool VerifyFollowsChoice(TargetChoice choice) {
    return choice != TargetChoice::Broadcast;
}

TargetSet TargetSetFor(TargetChoice choice) {
    TargetSet targets;
    targets.choice = choice;
    targets.verify = VerifyFollowsChoice(choice);
    return targets;
}

QString EmptyQueueMessage() {
    return QStringLiteral("你选择了“按地址队列”发送方式，但尚未编辑设备地址，或没有选择对象地址！");
}

QString QueueTooLongMessage(int checkedRows) {
    return QStringLiteral("“按地址队列”发送方式最多只能选择255个设备地址，现在选择了%1个！")
        .arg(checkedRows);
}

QString SkippedRowsMessage(const QString& skippedRows) {
    return QStringLiteral("以下勾选的行的地址码不是0-254的十进制数，不在地址队列中：") +
           skippedRows;
}

namespace {

TargetResolution ResolveIgnoringSkippedRows(const TargetSet& targets) {
    ResolvedTarget target;
    switch (targets.choice) {
        case TargetChoice::Broadcast:
            return {target, {}, {}, {}};
        case TargetChoice::OneAddress:
            // An empty box would otherwise send to address 0 without the operator asking.
            if (!targets.address) {
                // The address box's own message wins; the fixed text covers only a box that gave
                // no reason.
                const QString message = targets.addressRefusal.isEmpty()
                                            ? QStringLiteral("地址码必须为0-255的十进制数")
                                            : targets.addressRefusal;
                return Refuse(message, QStringLiteral("错误"));
            }
            target.address = *targets.address;
            return {target, {}, {}, {}};
        case TargetChoice::Queue:
            if (targets.queue.isEmpty()) {
                return Refuse(EmptyQueueMessage());
            }
            if (targets.queue.size() > kMaxQueueLength) {
                return Refuse(QueueTooLongMessage(static_cast<int>(targets.queue.size())));
            }
            // The checks above leave a size of 1 to 255 here, so the cast cannot wrap.
            target.count = static_cast<std::uint8_t>(targets.queue.size());
            target.list = targets.queue;
            return {target, {}, {}, {}};
    }
    // Reached only for a choice value outside the three enumerators, which is refused.
    return Refuse(EmptyQueueMessage());
}

}  // namespace

TargetResolution ComputeTargetResolution(const TargetSet& targets) {
    TargetResolution resolution = ResolveIgnoringSkippedRows(targets);
    // Broadcast and queue leave the address at its default 0xFF, so those sends note FF; refusals
    // note nothing.
    if (resolution.target && targets.lastResolved) {
        targets.lastResolved->set(resolution.target->address);
    }
    // The warning is added even to a refusal: if every checked row was skipped, the empty-queue
    // refusal and the list of skipped rows come together.
    if (targets.choice == TargetChoice::Queue && !targets.skippedRows.isEmpty()) {
        resolution.warning = SkippedRowsMessage(targets.skippedRows);
    }
    return resolution;
}

}  // namespace zimu
