#pragma once

#include "operations/operation_result.h"

namespace zimu::cli {

// What a script sees: 0 done, 1 the device or the line failed, 2 the invocation
// was wrong, an input was refused or a question was answered No.
enum ExitStatus : int {
    kExitOk = 0,
    kExitDeviceFailure = 1,
    kExitBadUsage = 2,
};

// The one table from an operation's outcome to the exit status.
constexpr int ExitStatusFor(Outcome outcome) {
    switch (outcome) {
        case Outcome::Done:
            return kExitOk;
        case Outcome::PortFailed:
        case Outcome::NoAnswer:
        case Outcome::WrongAnswer:
            return kExitDeviceFailure;
        case Outcome::Cancelled:
        case Outcome::Declined:
        case Outcome::Refused:
            return kExitBadUsage;
    }
    return kExitDeviceFailure;
}

// A port list at "关闭" is a choice to mend, not a failing line: like every
// refusal it gives 2.
inline int ExitStatusFor(const OperationResult& result) {
    if (result.outcome == Outcome::PortFailed && result.linkError == SerialError::PortClosed) {
        return kExitBadUsage;
    }
    return ExitStatusFor(result.outcome);
}

}  // namespace zimu::cli
