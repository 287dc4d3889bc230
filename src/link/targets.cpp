/*
 * Turns the target panel's state into the address byte, count byte and address list of a targeted
 * frame, and checks the address box as it is edited. The choice is stored in and read from the
 * program folder's settings, and selecting it also sets the verify option. ResolveTargets is the
 * last gate before a send: each refusal has already shown its message through the Operator, so
 * callers only have to drop the command.
 */
#include "link/targets.h"

#include "link/address_text.h"
#include "settings/program_folder.h"
#include "settings/settings_files.h"

namespace zimu {

namespace {

// The choice is written under this name + ".TXT" and found again under any case.
const QString kChoiceSetting = QStringLiteral("Gb_Dl_Dz");

// A queue longer than this cannot be counted in the frame's single count byte.
constexpr int kMaxQueueLength = 255;  // the count byte

// A refused field is shown with the error icon, and the box is set back to corrected.
FieldCheck refuse(const QString& message, const QString& title, const QString& corrected) {
    FieldCheck check;
    check.accepted = false;
    check.message = message;
    check.title = title;
    check.icon = Operator::Icon::Error;
    check.correctedText = corrected;
    return check;
}

// An accepted field carries no message, so show() displays nothing for it.
FieldCheck accept(const QString& text) {
    FieldCheck check;
    check.correctedText = text;
    return check;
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
    // The enum's values are 0-2 in option order, so an index in range casts straight to a choice.
    if (index < 0 || index > 2) {
        return std::nullopt;
    }
    return static_cast<TargetChoice>(index);
}

TargetChoice loadTargetChoice(const ProgramFolder& folder) {
    const auto index =
        readIntSetting(folder.savefile(kChoiceSetting + QStringLiteral(".txt")), 0, 2);
    // When the setting yields no value (no file, or a number outside 0-2), the choice is
    // broadcast.
    return index ? static_cast<TargetChoice>(*index) : TargetChoice::Broadcast;
}

void storeTargetChoice(const ProgramFolder& folder, TargetChoice choice) {
    SaveTextSetting(folder, kChoiceSetting, QString::number(static_cast<int>(choice)));
}

bool verifyFollowsChoice(TargetChoice choice) {
    return choice != TargetChoice::Broadcast;
}

void selectTargetChoice(TargetSet& targets, const ProgramFolder& folder, TargetChoice choice) {
    storeTargetChoice(folder, choice);
    targets.choice = choice;
    targets.verify = verifyFollowsChoice(choice);
}

TargetSet targetSetFor(TargetChoice choice) {
    TargetSet targets;
    targets.choice = choice;
    targets.verify = verifyFollowsChoice(choice);
    return targets;
}

std::optional<QByteArray> parseQueuedAddressText(const QString& queuedText) {
    // Each address takes exactly three characters, so a length that is not a multiple of three
    // refuses the whole text. An empty text passes and gives an empty list. Example: "007012200"
    // gives the bytes 7, 12 and 200.
    if (queuedText.size() % 3 != 0) {
        return std::nullopt;
    }
    QByteArray list;
    list.reserve(queuedText.size() / 3);
    for (qsizetype i = 0; i < queuedText.size(); i += 3) {
        const auto value = addressDigitsValue(queuedText.mid(i, 3));
        // A group such as "256" parses as a number but does not fit in a byte, so it refuses the
        // whole text.
        if (!value || *value > 255) {
            return std::nullopt;
        }
        list.append(static_cast<char>(*value));
    }
    return list;
}

QString emptyQueueMessage() {
    return QStringLiteral("你选择了“按地址队列”发送方式，但尚未编辑设备地址，或没有选择对象地址！");
}

QString queueTooLongMessage(int checkedRows) {
    return QStringLiteral("“按地址队列”发送方式最多只能选择255个设备地址，现在选择了%1个！")
        .arg(checkedRows);
}

std::optional<std::uint8_t> addressBoxValue(const QString& text) {
    const auto value = addressDigitsValue(text);
    if (!value || *value > 255) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(*value);
}

FieldCheck checkAddressBox(const QString& text) {
    // An empty box is accepted here, although ResolveTargets still refuses it for a one-address
    // send.
    if (text.isEmpty()) {
        return accept(text);
    }
    const QString zero = QStringLiteral("0");
    const QString title = QStringLiteral("错误");
    const auto value = addressDigitsValue(text);
    if (!value) {
        return refuse(QStringLiteral("地址码必须为0-255的十进制数"), title, zero);
    }
    if (*value >= 256) {
        return refuse(QStringLiteral("地址码不能大于255"), title, zero);
    }
    return accept(text);
}

void FieldCheck::show(Operator& op) const {
    if (!message.isEmpty()) {
        op.message(message, title, icon);
    }
}

std::optional<ResolvedTarget> ResolveTargets(TargetChoice choice, const QString& addressText,
                                             const QString& queuedText, Operator& op) {
    ResolvedTarget target;
    switch (choice) {
        case TargetChoice::Broadcast:
            return target;
        case TargetChoice::OneAddress: {
            // An empty box would otherwise send to address 0 without the operator asking.
            const auto address = addressBoxValue(addressText);
            if (!address) {
                // checkAddressBox accepts an empty box, so its message is then empty and the
                // general range message is shown instead; for any other text the box check's own
                // message is reused.
                const FieldCheck check = checkAddressBox(addressText);
                op.message(
                    check.accepted ? QStringLiteral("地址码必须为0-255的十进制数") : check.message,
                    QStringLiteral("错误"), Operator::Icon::Error);
                return std::nullopt;
            }
            target.address = *address;
            return target;
        }
        case TargetChoice::Queue: {
            if (queuedText.isEmpty()) {
                op.message(emptyQueueMessage(), QString(), Operator::Icon::Error);
                return std::nullopt;
            }
            const auto list = parseQueuedAddressText(queuedText);
            if (!list) {
                // The queue text comes from the address book, which writes three digits per row.
                op.message(emptyQueueMessage(), QString(), Operator::Icon::Error);
                return std::nullopt;
            }
            // Example: 300 checked rows parse to 300 bytes and are refused with 300 in the
            // message.
            if (list->size() > kMaxQueueLength) {
                op.message(queueTooLongMessage(static_cast<int>(list->size())), QString(),
                           Operator::Icon::Error);
                return std::nullopt;
            }
            // For a queue the address byte keeps its 0xFF default. The count fits in a byte
            // because longer lists were refused above.
            target.count = static_cast<std::uint8_t>(list->size());
            target.list = *list;
            return target;
        }
    }
    // Reached only for a value outside the three enumerators.
    return std::nullopt;
}

std::optional<ResolvedTarget> ResolveTargets(const TargetSet& targets, Operator& op) {
    return ResolveTargets(targets.choice, targets.addressText, targets.queuedText, op);
}

}  // namespace zimu
