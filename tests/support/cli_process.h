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

// Runs zimu-cli with args; a run that outlasts timeoutMs is killed and fails the test.
CliResult runCli(const QStringList& args, int timeoutMs = 20000);

}  // namespace zimu::test
