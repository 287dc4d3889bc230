#pragma once

namespace zimu::cli {

// What a script sees: 0 done, 1 the device or the line failed, 2 the invocation was wrong.
enum ExitStatus : int {
    kExitOk = 0,
    kExitDeviceFailure = 1,
    kExitBadUsage = 2,
};

}  // namespace zimu::cli
