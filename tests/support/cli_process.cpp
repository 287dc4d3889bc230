/*
 * Runs zimu-cli to the end as a child process and picks the executable by build. A run that
 * outlasts timeoutMs is killed, waited for and reported as a test failure, and the result keeps
 * exitCode -1 with empty streams. A crash also gives -1, because only a normal exit passes its
 * code on.
 */
#include "cli_process.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace zimu::test {

CliResult RunCli(const QStringList& args, int timeoutMs, CliBuild build) {
    QProcess process;
    process.start(build == CliBuild::QuickNotices ? QStringLiteral(ZIMU_CLI_QUICK_NOTICES_PATH)
                                                  : QStringLiteral(ZIMU_CLI_PATH),
                  args);
    CliResult result;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "zimu-cli did not finish: " << args.join(' ').toStdString();
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

}  // namespace zimu::test
