#pragma once

#include <QByteArray>
#include <QString>

namespace zimu::test {

// The program's end of zimu-sim's line, in plain termios so that the simulator's
// tests stand on nothing of the link library: opened per transaction, raw 8N1.
class SimLine {
  public:
    SimLine(const QString& path, int baud);  // ADD_FAILURE when it cannot open
    ~SimLine();
    SimLine(const SimLine&) = delete;
    SimLine& operator=(const SimLine&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    void setBaud(int baud);
    void write(const QByteArray& bytes);
    // Reads until count bytes are in or timeoutMs passes since the last byte arrived.
    QByteArray read(int count, int timeoutMs);
    // Everything that arrives until the line has been quiet for quietMs.
    QByteArray readUntilQuiet(int quietMs, int maxTotalMs = 5000);
    // True when the far end has gone (hang-up or read error) within timeoutMs.
    bool waitForHangUp(int timeoutMs);
    void close();

  private:
    int fd_ = -1;
};

// One transaction as the program makes it: open at baud, write, read up to
// count bytes (time-out from the last byte), close.
QByteArray Transact(const QString& path, int baud, const QByteArray& frame, int count,
                    int timeoutMs = 1000);

}  // namespace zimu::test
