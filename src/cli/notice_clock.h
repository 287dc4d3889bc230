#pragma once

namespace zimu {
class Clock;
}

namespace zimu::cli {

// The clock the notices' pauses run on: the real clock. It lives in a file of its
// own so that a test build of zimu-cli can link a shortened one in its place; the
// link's pauses and waits never use it.
Clock& NoticeClock();

}  // namespace zimu::cli
