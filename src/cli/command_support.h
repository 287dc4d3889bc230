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

// What a command's run leaves to say on stderr, given its exit status: a --target
// the command never read (its frames go to every device, or it talks to none), and,
// after a failure, a reply that brought more bytes than one device sends (several
// devices answered?) with how to reach one device.
void NoteAfterCommand(const Session& session, const Command& command, int status);

}  // namespace zimu::cli
