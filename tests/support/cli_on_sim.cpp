/*
 * Helpers for the CliOnSim fixture: a program folder with savefiles/, at most one simulator at a
 * time, and zimu-cli runs and file access relative to that folder. startSim replaces any earlier
 * simulator. run and withDataDir put "--data-dir <folder>" in front of the arguments. busEntries
 * reads the simulator's log up to a line marker, so startSim must come first.
 */
#include "cli_on_sim.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "line_marker.h"

namespace zimu::test {

CliOnSim::CliOnSim() {
    EXPECT_TRUE(dir.isValid());
    EXPECT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("savefiles")));
}

SimProcess& CliOnSim::startSim(const QStringList& simArgs, Com1 com1) {
    // The earlier simulator is reset before the new one is made, so two are never alive at once.
    sim.reset();  // the one before goes first
    sim = std::make_unique<SimProcess>(simArgs);
    EXPECT_TRUE(sim->started()) << simArgs.join(u' ').toStdString();
    // A simulator that failed to start is never mapped as COM1, and with Com1::Left the folder is
    // left as it is.
    if (sim->started() && com1 == Com1::Chosen) {
        MapSimAsCom1(dir.path(), *sim, true);
    }
    return *sim;
}

QStringList CliOnSim::withDataDir(const QStringList& args) const {
    return QStringList{QStringLiteral("--data-dir"), dir.path()} + args;
}

CliResult CliOnSim::run(const QStringList& args) const {
    return RunCli(withDataDir(args), cliTimeoutMs, cliBuild);
}

void CliOnSim::put(const QString& relative, const QByteArray& bytes) const {
    QFile file(dir.filePath(relative));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        ADD_FAILURE() << "cannot write " << file.fileName().toStdString();
    }
}

QByteArray CliOnSim::bytesOf(const QString& relative) const {
    QFile file(dir.filePath(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QList<QJsonObject> CliOnSim::busEntries() const {
    if (!sim) {
        ADD_FAILURE() << "no simulator was started";
        return {};
    }
    return BusEntriesBeforeMarker(*sim);
}

}  // namespace zimu::test
