#pragma once

#include <QString>

namespace zimu {
struct OperationResult;
}

namespace zimu::cli {

class Session;
struct Command;

// Prints "zimu-cli: message" and the command's usage on stderr; returns 2.
int BadUsage(const Command& command, const QString& message);

// The exit status of result; when it is done, line goes to stdout first, so that a
// script's log says what happened.
int ReportDone(const OperationResult& result, const QString& line);

}  // namespace zimu::cli
