#pragma once

#include <QJsonObject>
#include <QString>

#include "protocol/dot_matrix.h"
#include "sim_files.h"
#include "sim_process.h"

namespace zimu::test {

// The picture the device shows: its entry in "shows", and the path of its PNG.
QJsonObject ShownGraphic(const QJsonObject& device);
QString ShownPng(const QJsonObject& device);

// How many dots of the PNG (black = ink) differ from the matrix; -1 when the file
// cannot be read or its size is not columns x rows.
int DotsDiffering(const QString& pngPath, const DotMatrix& dots);

}  // namespace zimu::test
