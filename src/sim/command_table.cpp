#include "sim/command_table.h"

namespace zimu::sim {

FrameShape fixedShape(qsizetype length) {
    return FrameShape{length, std::nullopt};
}

FrameShape queuedShape(qsizetype length, qsizetype countOffset) {
    return FrameShape{length, countOffset};
}

Outcome Outcome::accept(QByteArray reply, QString note) {
    Outcome outcome;
    outcome.reply = std::move(reply);
    outcome.note = std::move(note);
    return outcome;
}

Outcome Outcome::ignore(QString reason) {
    Outcome outcome;
    outcome.accepted = false;
    outcome.note = std::move(reason);
    return outcome;
}

Outcome wrongCheck(const QString& what, quint8 expected, quint8 sent, quint8 delivery) {
    Outcome outcome = Outcome::ignore(QStringLiteral("%1 check %2 expected, got %3")
                                          .arg(what, byteName(expected), byteName(sent)));
    outcome.delivery = delivery;
    return outcome;
}

CommandSpec fixedCommand(quint8 code, const char* name, qsizetype length, FrameHandler onFrame) {
    CommandSpec spec;
    spec.code = code;
    spec.name = QString::fromLatin1(name);
    spec.shape = [length](const QByteArray&) { return fixedShape(length); };
    spec.onFrame = std::move(onFrame);
    return spec;
}

CommandSpec queuedCommand(quint8 code, const char* name, qsizetype length, qsizetype countOffset,
                          FrameHandler onFrame) {
    CommandSpec spec = fixedCommand(code, name, length, std::move(onFrame));
    spec.shape = [length, countOffset](const QByteArray&) {
        return queuedShape(length, countOffset);
    };
    return spec;
}

CommandSpec queuedTransfer(quint8 code, const char* name, qsizetype length, qsizetype countOffset,
                           std::function<qsizetype(const Frame& header)> blockLength,
                           FrameHandler onFrame, BlockHandler onBlock) {
    CommandSpec spec = queuedCommand(code, name, length, countOffset, std::move(onFrame));
    spec.nextBlock = [countOffset, blockLength = std::move(blockLength)](
                         const QList<QByteArray>& parts) -> std::optional<qsizetype> {
        if (parts.size() != 1) {
            return std::nullopt;
        }
        return blockLength(Frame{parts.first(), countOffset});
    };
    spec.onBlock = std::move(onBlock);
    return spec;
}

void CommandTable::add(CommandSpec spec) {
    const quint8 code = spec.code;
    specs_.insert_or_assign(code, std::move(spec));
}

const CommandSpec* CommandTable::find(quint8 code) const {
    const auto it = specs_.find(code);
    return it == specs_.end() ? nullptr : &it->second;
}

QList<quint8> CommandTable::codes() const {
    QList<quint8> list;
    for (const auto& [code, spec] : specs_) {
        list.append(code);
    }
    return list;
}

CommandTable standardCommands() {
    CommandTable table;
    addSetupCommands(table);
    addSwitchCommands(table);
    addPictureCommands(table);
    addScrollingCaptionCommands(table);
    addStaticCaptionCommands(table);
    addReadBackCommands(table);
    addKeypadCommands(table);
    addProductionCommands(table);
    addLogoCommands(table);
    addFontCommands(table);
    return table;
}

}  // namespace zimu::sim
