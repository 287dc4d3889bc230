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
    return table;
}

}  // namespace zimu::sim
