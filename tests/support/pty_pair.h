#pragma once

#include <QByteArray>
#include <QString>

namespace zimu::test {

// A pseudo-terminal for tests: the program under test opens slavePath() as its
// serial device; the test plays the device on the master side.
class PtyPair {
  public:
    PtyPair();   // opens the master, raw mode; ADD_FAILURE on error
    ~PtyPair();  // closes everything
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    QString slavePath() const { return slavePath_; }
    int masterFd() const { return master_; }

    // Writes all of bytes to the master (what the device "sends").
    void write(const QByteArray& bytes);
    // Reads what arrived from the program until count bytes are there or timeoutMs passes.
    QByteArray read(int count, int timeoutMs);

  private:
    int master_ = -1;
    int slaveKeeper_ = -1;  // keeps the slave side alive between the program's opens
    QString slavePath_;
};

}  // namespace zimu::test
