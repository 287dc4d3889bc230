/*
 * Runs a simulator process for soak tests, turns its JSON log into per-command verdicts, and reads
 * a process's resident memory and open descriptors from Linux /proc. SoakBus owns the SimProcess;
 * restart replaces it and resets the read position. newEntries returns only the log lines added
 * since the previous call, each parsed as a JSON object, and ReceiptOf folds such entries into a
 * Receipt for one command and device address.
 */
#include "soak_bus.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>

#include <gtest/gtest.h>

namespace zimu::test {

SoakBus::SoakBus(QString name, QStringList simArgs) : name_(std::move(name)) {
    restart(simArgs);
}

void SoakBus::restart(const QStringList& simArgs) {
    // The old simulator is destroyed before the new one is made, so two never run at once.
    sim_.reset();
    args_ = simArgs;
    sim_ = std::make_unique<SimProcess>(simArgs);
    EXPECT_TRUE(sim_->started()) << simArgs.join(u' ').toStdString();
    // The new process's log starts from its first line, so the read position starts again at zero.
    seen_ = 0;
}

QList<QJsonObject> SoakBus::newEntries() {
    // The simulator logs a frame as it handles it; the last answer has gone before
    // zimu-cli ends, so a short settling time lets the last lines land.
    QStringList lines = sim_->logLines();
    // Polls at most 20 times at 25 ms, about half a second, and stops at the first poll where the
    // line count did not grow.
    for (int i = 0; i < 20; ++i) {
        QThread::msleep(25);
        const QStringList again = sim_->logLines();
        if (again.size() == lines.size()) {
            break;
        }
        lines = again;
    }
    QList<QJsonObject> entries;
    for (qsizetype i = seen_; i < lines.size(); ++i) {
        // A line that is not valid JSON becomes an empty object, which ReceiptOf reads as having
        // an empty event.
        entries.append(QJsonDocument::fromJson(lines[i].toUtf8()).object());
    }
    seen_ = lines.size();
    return entries;
}

Receipt ReceiptOf(const QList<QJsonObject>& entries, const QString& command, int address,
                  bool wrongReply) {
    Receipt receipt;
    bool sawCommand = false;
    bool allAccepted = true;
    // Every entry can add fault evidence, but only frame and data entries for the named command
    // decide acceptance.
    for (const QJsonObject& entry : entries) {
        const QString event = entry.value(QStringLiteral("event")).toString();
        if (event == QStringLiteral("incomplete") || event == QStringLiteral("line closed") ||
            event == QStringLiteral("junk")) {
            receipt.faultEvidence = true;
            receipt.why += event + QStringLiteral("; ");
            // Junk counts as evidence yet leaves acceptance alone; incomplete and line closed also
            // make the command not whole.
            if (event != QStringLiteral("junk")) {
                allAccepted = false;
            }
        }
        if (entry.value(QStringLiteral("collision")).toBool()) {
            receipt.faultEvidence = true;
            receipt.why += QStringLiteral("collision; ");
        }
        const QJsonArray devices = entry.value(QStringLiteral("devices")).toArray();
        for (const auto& value : devices) {
            const QJsonObject device = value.toObject();
            // A negative address matches every device.
            const bool meant =
                address < 0 || device.value(QStringLiteral("address")).toInt() == address;
            if (!meant) {
                continue;
            }
            if (device.contains(QStringLiteral("withheld")) ||
                device.value(QStringLiteral("delay_ms")).toInt() >= 100 ||
                (wrongReply && device.contains(QStringLiteral("reply")))) {
                receipt.faultEvidence = true;
                receipt.why += QStringLiteral("answer withheld, late or altered; ");
            }
        }
        if (event != QStringLiteral("frame") && event != QStringLiteral("data")) {
            continue;
        }
        if (entry.value(QStringLiteral("command")).toString() != command) {
            continue;
        }
        sawCommand = true;
        bool accepted = false;
        for (const auto& value : devices) {
            const QJsonObject device = value.toObject();
            if ((address < 0 || device.value(QStringLiteral("address")).toInt() == address) &&
                device.value(QStringLiteral("result")).toString() == QStringLiteral("accepted")) {
                accepted = true;
            }
        }
        if (devices.isEmpty()) {  // a data block names no devices: its result is the bus's
            accepted =
                entry.value(QStringLiteral("result")).toString() == QStringLiteral("accepted");
        }
        // One matching frame without an accepted result spoils the whole: with address 5, a frame
        // where device 5 reports anything but accepted sets allAccepted false even if device 6
        // accepted.
        allAccepted = allAccepted && accepted;
    }
    receipt.whole = sawCommand && allAccepted;
    if (!sawCommand) {
        receipt.why += QStringLiteral("no ") + command + QStringLiteral(" frame logged; ");
    } else if (!allAccepted) {
        receipt.why += command + QStringLiteral(" not taken whole; ");
    }
    return receipt;
}

long ResidentKib(pid_t pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            // For "VmRSS:   1234 kB", dropping the 6-character tag, trimming and taking the first
            // space-separated field gives 1234; an unreadable file or no such line gives -1.
            return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    return -1;
}

int OpenDescriptors(pid_t pid) {
    // An unreadable fd directory lists nothing and gives 0; QDir::System lets entries such as
    // broken symlinks be counted, which the other filters would skip.
    return static_cast<int>(QDir(QStringLiteral("/proc/%1/fd").arg(pid))
                                .entryList(QDir::NoDotAndDotDot | QDir::System)
                                .size());
}

}  // namespace zimu::test
