#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>

#include "protocol/dot_matrix.h"
#include "sim_process.h"

namespace zimu::test {

// One device of the simulator's state file, by its bus position.
QJsonObject simDeviceState(const SimProcess& sim, int id);
// Polls the state until check holds for the device (or timeoutMs passes); returns it.
QJsonObject waitForDeviceState(const SimProcess& sim, int id,
                               const std::function<bool(const QJsonObject&)>& check,
                               int timeoutMs = 2000);

// The log entries of one event ("frame", "data", "incomplete" ...) of a command
// (e.g. 0x88), or of every command when command is -1.
QList<QJsonObject> simEntries(const SimProcess& sim, const QString& event, int command = -1);

// The picture the device shows: its entry in "shows", and the path of its PNG.
QJsonObject shownGraphic(const QJsonObject& device);
QString shownPng(const QJsonObject& device);

// How many dots of the PNG (black = ink) differ from the matrix; -1 when the file
// cannot be read or its size is not columns x rows.
int dotsDiffering(const QString& pngPath, const DotMatrix& dots);

}  // namespace zimu::test
