#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace zimu::sim {

// The device end of the virtual serial line: a pseudo-terminal whose slave side
// the program under test opens. The simulator keeps a slave descriptor of its own
// so that the line, and the speed the program set on it, outlive the program's
// open/close around every transaction.
class PtyLine {
  public:
    PtyLine() = default;
    ~PtyLine();
    PtyLine(const PtyLine&) = delete;
    PtyLine& operator=(const PtyLine&) = delete;

    // Raw 8N1 at the given rate. Returns an error text on failure.
    std::optional<QString> open(int baud);
    // Points linkPath at the slave device; an existing link is replaced, any other file is
    // left alone and reported.
    std::optional<QString> link(const QString& linkPath);
    // Removes the link if it still points at this line.
    void unlink();
    void close();

    bool isOpen() const { return master_ >= 0; }
    QString slavePath() const { return slavePath_; }
    QString linkPath() const { return linkPath_; }
    int masterFd() const { return master_; }

    // The speed the program set on its side of the line (bits per second, 0 if unknown).
    int lineRate() const;
    // At most maxBytes of what the program wrote; empty when nothing waits.
    // Sets failed when the line itself reports an error.
    QByteArray read(qsizetype maxBytes, bool* failed);
    // Bytes the program wrote that wait to be read (0 when none or unknown).
    qsizetype inputWaiting() const;
    // A program killed while it held the line leaves the terminal's exclusive flag
    // (TIOCEXCL) set, and as this side stays open the kernel never clears it: clears
    // it once the line's lock is free and no other process has the line open, as a
    // real port's last close does. True when it cleared a flag.
    bool clearAbandonedExclusive();
    // Hands bytes to the program's side; returns how many the line took (0 when full), -1 on error.
    qsizetype write(const QByteArray& bytes);

  private:
    int master_ = -1;
    int slaveKeeper_ = -1;
    QString slavePath_;
    QString linkPath_;
};

}  // namespace zimu::sim
