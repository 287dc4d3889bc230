#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

#include "sim_process.h"

namespace zimu::test {

// One zimu-sim bus of the soak: its options, the log entries already looked at, and
// what the operations since then put on the line.
class SoakBus {
  public:
    SoakBus(QString name, QStringList simArgs);
    void restart(const QStringList& simArgs);
    void stop() { sim_.reset(); }
    const SimProcess& sim() const { return *sim_; }
    const QString& name() const { return name_; }
    const QStringList& args() const { return args_; }
    // The log entries written since the last call (after the simulator has settled).
    QList<QJsonObject> newEntries();

  private:
    QString name_;
    QStringList args_;
    std::unique_ptr<SimProcess> sim_;
    qsizetype seen_ = 0;
};

// What the log says about one operation's frames to one address.
struct Receipt {
    bool whole = false;          // every frame of the command reached the device whole
    bool faultEvidence = false;  // an answer withheld, delayed, collided, altered; the line closed
    QString why;                 // for the failure message
};

// command: "0x22" ...; address: the device meant (-1: any device). wrongReply: the
// bus's device at address alters its answers.
Receipt ReceiptOf(const QList<QJsonObject>& entries, const QString& command, int address,
                  bool wrongReply);

// The process's resident memory (VmRSS) in KiB and its open descriptors.
long ResidentKib(pid_t pid);
int OpenDescriptors(pid_t pid);

}  // namespace zimu::test
