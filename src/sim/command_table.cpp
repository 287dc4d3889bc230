/*
 * Builds command specs from a code, a name, a frame length and handlers, and keeps them in a table
 * keyed by command code for lookup as bytes arrive. The shape callbacks made here ignore the head
 * bytes, because these commands have one length. The transfer variant adds a nextBlock callback
 * that asks for exactly one raw block after the header frame, then reports the transfer complete.
 * StandardCommands fills the table one command group after another, so a later group that
 * registers a code already present replaces the earlier spec.
 */
#include "sim/command_table.h"

namespace zimu::sim {

FrameShape FixedShape(qsizetype length) {
    return FrameShape{length, std::nullopt};
}

FrameShape QueuedShape(qsizetype length, qsizetype countOffset) {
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

// The delivery code is set on an ignored outcome, so the delivery query can later report why the
// frame was not taken.
Outcome WrongCheck(const QString& what, quint8 expected, quint8 sent, quint8 delivery) {
    Outcome outcome = Outcome::ignore(QStringLiteral("%1 check %2 expected, got %3")
                                          .arg(what, ByteName(expected), ByteName(sent)));
    outcome.delivery = delivery;
    return outcome;
}

CommandSpec FixedCommand(quint8 code, const char* name, qsizetype length, FrameHandler onFrame) {
    CommandSpec spec;
    spec.code = code;
    spec.name = QString::fromLatin1(name);
    spec.shape = [length](const QByteArray&) { return FixedShape(length); };
    spec.onFrame = std::move(onFrame);
    return spec;
}

CommandSpec QueuedCommand(quint8 code, const char* name, qsizetype length, qsizetype countOffset,
                          FrameHandler onFrame) {
    // The fixed spec is built first and only its shape is replaced, so code, name and handler are
    // set the same way as in FixedCommand.
    CommandSpec spec = FixedCommand(code, name, length, std::move(onFrame));
    spec.shape = [length, countOffset](const QByteArray&) {
        return QueuedShape(length, countOffset);
    };
    return spec;
}

CommandSpec QueuedTransfer(quint8 code, const char* name, qsizetype length, qsizetype countOffset,
                           std::function<qsizetype(const Frame& header)> blockLength,
                           FrameHandler onFrame, BlockHandler onBlock) {
    CommandSpec spec = QueuedCommand(code, name, length, countOffset, std::move(onFrame));
    spec.nextBlock = [countOffset, blockLength = std::move(blockLength)](
                         const QList<QByteArray>& parts) -> std::optional<qsizetype> {
        // parts holds the header frame first, then any blocks received. With only the header in,
        // one block of blockLength bytes is due; once that block is in, nothing more is due and
        // the transfer ends.
        if (parts.size() != 1) {
            return std::nullopt;
        }
        // The header is wrapped as a Frame with its count offset, so blockLength can read the
        // header's fields.
        return blockLength(Frame{parts.first(), countOffset});
    };
    spec.onBlock = std::move(onBlock);
    return spec;
}

void CommandTable::add(CommandSpec spec) {
    const quint8 code = spec.code;
    // insert_or_assign means adding a code twice keeps the last spec given.
    specs_.insert_or_assign(code, std::move(spec));
}

const CommandSpec* CommandTable::find(quint8 code) const {
    const auto it = specs_.find(code);
    // Returns nullptr for a code with no spec.
    return it == specs_.end() ? nullptr : &it->second;
}

QList<quint8> CommandTable::codes() const {
    // std::map iterates in key order, so the codes come out ascending.
    QList<quint8> list;
    for (const auto& [code, spec] : specs_) {
        list.append(code);
    }
    return list;
}

CommandTable StandardCommands() {
    CommandTable table;
    AddSetupCommands(table);
    AddSwitchCommands(table);
    AddPictureCommands(table);
    AddScrollingCaptionCommands(table);
    AddStaticCaptionCommands(table);
    AddReadBackCommands(table);
    AddKeypadCommands(table);
    AddProductionCommands(table);
    AddLogoCommands(table);
    AddFontCommands(table);
    return table;
}

}  // namespace zimu::sim
