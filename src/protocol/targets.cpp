#include "protocol/targets.h"

namespace zimu {

namespace {

constexpr int kMaxQueueLength = 255;  // the count byte

TargetResolution refuse(const QString& message, const QString& title = QString()) {
    return {std::nullopt, message, title, {}};
}

}  // namespace

QString targetChoiceText(TargetChoice choice) {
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

std::optional<TargetChoice> targetChoiceFromIndex(int index) {
    if (index < 0 || index > 2) {
        return std::nullopt;
    }
    return static_cast<TargetChoice>(index);
}

bool verifyFollowsChoice(TargetChoice choice) {
    return choice != TargetChoice::Broadcast;
}

TargetSet targetSetFor(TargetChoice choice) {
    TargetSet targets;
    targets.choice = choice;
    targets.verify = verifyFollowsChoice(choice);
    return targets;
}

QString emptyQueueMessage() {
    return QStringLiteral("你选择了“按地址队列”发送方式，但尚未编辑设备地址，或没有选择对象地址！");
}

QString queueTooLongMessage(int checkedRows) {
    return QStringLiteral("“按地址队列”发送方式最多只能选择255个设备地址，现在选择了%1个！")
        .arg(checkedRows);
}

QString skippedRowsMessage(const QString& skippedRows) {
    return QStringLiteral("以下勾选的行的地址码不是0-254的十进制数，不在地址队列中：") +
           skippedRows;
}

namespace {

TargetResolution resolveIgnoringSkippedRows(const TargetSet& targets) {
    ResolvedTarget target;
    switch (targets.choice) {
        case TargetChoice::Broadcast:
            return {target, {}, {}, {}};
        case TargetChoice::OneAddress:
            // An empty box would otherwise send to address 0 without the operator asking.
            if (!targets.address) {
                const QString message = targets.addressRefusal.isEmpty()
                                            ? QStringLiteral("地址码必须为0-255的十进制数")
                                            : targets.addressRefusal;
                return refuse(message, QStringLiteral("错误"));
            }
            target.address = *targets.address;
            return {target, {}, {}, {}};
        case TargetChoice::Queue:
            if (targets.queue.isEmpty()) {
                return refuse(emptyQueueMessage());
            }
            if (targets.queue.size() > kMaxQueueLength) {
                return refuse(queueTooLongMessage(static_cast<int>(targets.queue.size())));
            }
            target.count = static_cast<std::uint8_t>(targets.queue.size());
            target.list = targets.queue;
            return {target, {}, {}, {}};
    }
    return refuse(emptyQueueMessage());
}

}  // namespace

TargetResolution ComputeTargetResolution(const TargetSet& targets) {
    TargetResolution resolution = resolveIgnoringSkippedRows(targets);
    if (resolution.target && targets.lastResolved) {
        targets.lastResolved->set(resolution.target->address);
    }
    if (targets.choice == TargetChoice::Queue && !targets.skippedRows.isEmpty()) {
        resolution.warning = skippedRowsMessage(targets.skippedRows);
    }
    return resolution;
}

}  // namespace zimu
