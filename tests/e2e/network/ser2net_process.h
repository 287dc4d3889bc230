#pragma once

#include <QString>
#include <QTemporaryDir>

#include <sys/types.h>

namespace zimu::test {

// A free TCP port on 127.0.0.1 (bound once by the kernel's choice, then released).
int FreeLoopbackPort();

// Debian's ser2net in the foreground with a configuration of its own: one
// connection from 127.0.0.1:port (accepter "telnet(rfc2217),tcp,..." or "tcp,...")
// to the terminal at linePath at baudRate (115200 unless given), n81. Stopped by its
// process id.
class Ser2netProcess {
  public:
    enum class Accepter { Rfc2217, RawTcp };
    Ser2netProcess(Accepter accepter, const QString& linePath, int baudRate = 115200);
    ~Ser2netProcess();
    Ser2netProcess(const Ser2netProcess&) = delete;
    Ser2netProcess& operator=(const Ser2netProcess&) = delete;

    // Listening on its port (within a few seconds of the start), or why not.
    bool started() const { return started_; }
    QString problem() const { return problem_; }
    int port() const { return port_; }
    QString address() const;  // "rfc2217://127.0.0.1:PORT" or "tcp://127.0.0.1:PORT"

  private:
    QTemporaryDir dir_;
    Accepter accepter_;
    int port_ = 0;
    pid_t pid_ = -1;
    bool started_ = false;
    QString problem_;
};

}  // namespace zimu::test
