#include "cli_process.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace zimu::test {

CliResult runCli(const QStringList& args, int timeoutMs) {
    QProcess process;
    process.start(QStringLiteral(ZIMU_CLI_PATH), args);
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
