/*
 * Reads the graphic parameters once and returns their report, or shows "通信错误！" when no valid
 * answer arrives.
 */
#include "readback/graphic_readback.h"

#include "link/transaction.h"
#include "operator/operator.h"
#include "protocol/graphic_params.h"
#include "protocol/keypad_frames.h"
#include "readback/graphic_report.h"

namespace zimu {

GraphicReadBack ReadGraphicParameters(SerialLink& link, Operator& op) {
    std::optional<QByteArray> reply;
    {
        Transaction transaction(link);
        if (transaction.write(ReadGraphicParamsFrame()) != SerialError::None) {
            // A failed write returns the port error without a message box.
            return {OperationResult::portFailed(transaction.error()), QString()};
        }
        reply = transaction.await(kGraphicParamsLength, kGraphicParamsTimeoutMs);
    }
    const std::optional<GraphicParams> params = reply ? ParseGraphicParams(*reply) : std::nullopt;
    if (!params) {
        const QString text = QStringLiteral("通信错误！");
        op.message(text, QString(), Operator::Icon::None);
        return {OperationResult::noAnswer(text), QString()};
    }
    const QString report = GraphicParamsReport(*params);
    return {OperationResult::ok(report), report};
}

}  // namespace zimu
