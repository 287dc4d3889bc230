#pragma once

#include <QString>
#include <QStringList>

namespace zimu::test {

// One run of zimu-cli as a script runs it: exit status and both streams.
struct CliResult {
    int exitCode = -1;  // -1 when it crashed or had to be killed
    QString out;
    QString err;
};

// Which zimu-cli runs: the shipped program, or its test build whose notices pause a
// tenth of their time (for tests that wait through notices they do not look at; the
// link and its waits for the device are the same in both).
enum class CliBuild { Shipped, QuickNotices };

// Runs zimu-cli with args; a run that outlasts timeoutMs is killed and fails the test.
CliResult RunCli(const QStringList& args, int timeoutMs = 20000,
                 CliBuild build = CliBuild::Shipped);

}  // namespace zimu::test
