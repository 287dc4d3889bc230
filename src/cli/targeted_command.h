#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

#include "operations/operation_result.h"
#include "protocol/targets.h"

namespace zimu::cli {

class Session;
struct CommandArgs;

// Runs a command on the session's targets (--target, else the stored choice; the
// queue is the book's checked rows) and prints doneLine when it is done.
int RunOnTargets(Session& session,
                 const std::function<OperationResult(const TargetSet&)>& operation,
                 const std::function<QString(const TargetSet&)>& doneLine);

// The one device a read-back asks: ADDR (0-255) when given, else the address of
// --target ADDR, else the address box's start-up value 0. Nothing for an ADDR that
// is not a decimal 0-255 (error says why).
std::optional<std::uint8_t> ReadBackAddress(const Session& session, const CommandArgs& args,
                                            QString& error);

// A whole decimal number from first to last, or nothing.
std::optional<int> WholeNumberIn(const QString& text, int first, int last);

}  // namespace zimu::cli
