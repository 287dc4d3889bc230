#pragma once

#include <QString>

#include "operations/operation_result.h"

namespace zimu {

class Operator;
class SerialLink;

struct GraphicReadBack {
    OperationResult status;
    QString report;  // empty unless the device answered
};

// "读出图形参数": 5A 5B FF E0, 12 bytes within 1550 ms, and the report (the window
// shows it in a plain box with an empty title). Without a 12-byte answer
// "通信错误！" is shown instead of a report of zeros that no device sent.
GraphicReadBack ReadGraphicParameters(SerialLink& link, Operator& op);

}  // namespace zimu
