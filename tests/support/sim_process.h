#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace zimu::test {

// zimu-sim started for one test: waits until it has printed its device path,
// stops it by its process id (SIGTERM, then SIGKILL) when destroyed.
class SimProcess {
  public:
    // args are zimu-sim's options; --link, --log and --state are added in a
    // fresh temporary folder unless args already name them or name --data-dir (whose
    // folder then holds them under the simulator's own names).
    explicit SimProcess(const QStringList& args = {});
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    bool started() const { return pid_ > 0 && !devicePath_.isEmpty(); }
    pid_t pid() const { return pid_; }
    QString devicePath() const { return devicePath_; }  // the --link path
    QString logPath() const { return logPath_; }
    QString statePath() const { return statePath_; }
    QString folder() const { return folder_; }

    // The --log file's JSON lines, as text (one entry per frame).
    QStringList logLines() const;
    // The --state file's JSON document, as text.
    QString state() const;

    void stop();

  private:
    pid_t pid_ = -1;
    QString devicePath_;
    QString logPath_;
    QString statePath_;
    QString folder_;
};

// Writes the program folder's "savefiles/PORTS.TXT" so that COM1 is the simulator's
// line; with chooseIt, "savefiles/COM.TXT" chooses COM1 too. A failure when it cannot.
void MapSimAsCom1(const QString& programFolder, const SimProcess& sim, bool chooseIt);

}  // namespace zimu::test
