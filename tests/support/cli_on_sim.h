#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

#include "cli_process.h"
#include "sim_process.h"

namespace zimu::test {

// zimu-cli on a program folder of its own against zimu-sim: the folder (with its
// savefiles/), the simulator a test starts on COM1, and zimu-cli runs on the folder.
// Mixed into a test fixture: `class CliFoo : public ::testing::Test, public CliOnSim`.
class CliOnSim {
  public:
    CliOnSim();

    enum class Com1 { Chosen, Left };  // Left: the test names the line with --device
    // Starts zimu-sim with simArgs (stopping one started before) and, unless com1 is
    // Left, makes its line COM1 and chooses it. A failure when it does not start.
    SimProcess& startSim(const QStringList& simArgs = {}, Com1 com1 = Com1::Chosen);

    // zimu-cli with "--data-dir <folder>" in front of args; killed after cliTimeoutMs.
    CliResult run(const QStringList& args) const;
    QStringList withDataDir(const QStringList& args) const;

    // A file below the program folder ("savefiles/COM.TXT"), written or read;
    // "<missing>" when it cannot be read.
    void put(const QString& relative, const QByteArray& bytes) const;
    QByteArray bytesOf(const QString& relative) const;

    // The simulator's log entries for everything that reached the bus so far (the
    // line marker shows where "so far" ends).
    QList<QJsonObject> busEntries() const;

    QTemporaryDir dir;  // the program folder
    std::unique_ptr<SimProcess> sim;
    int cliTimeoutMs = 20000;
    // Which zimu-cli run() starts: QuickNotices shortens the notices' pauses only.
    CliBuild cliBuild = CliBuild::Shipped;
};

}  // namespace zimu::test
