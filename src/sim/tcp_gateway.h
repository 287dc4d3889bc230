#pragma once

#include <QString>

#include <optional>
#include <thread>

namespace zimu::sim {

// The bus behind a network serial server: one TCP client at a time gets the line's
// terminal, bytes passed through raw both ways (the server fixes the line settings,
// as a gateway in raw TCP mode does). A second client, or one while another program
// holds the line, is told "Port already in use" and closed.
class TcpGateway {
  public:
    TcpGateway() = default;
    ~TcpGateway();
    TcpGateway(const TcpGateway&) = delete;
    TcpGateway& operator=(const TcpGateway&) = delete;

    // Listens on "HOST:PORT" (an IPv4 address) for the terminal at linePath.
    // Returns an error text on failure.
    std::optional<QString> listen(const QString& hostPort, const QString& linePath);
    // Serves on a thread of its own until stop().
    void start();
    void stop();

  private:
    void run();
    void accept();
    void dropClient();
    // How a side says it has ended: a socket reads 0 bytes; a terminal reads 0 bytes
    // whenever nothing waits (min = 0) and ends with a hang-up or an error.
    enum class EndOfInput { ZeroRead, HangUpOrError };
    // Copies what waits on from to to; false when from has ended or failed.
    bool pass(int from, int to, EndOfInput end);

    QString linePath_;
    int listener_ = -1;
    int client_ = -1;
    int line_ = -1;
    int stopPipe_[2] = {-1, -1};
    std::thread thread_;
};

// "127.0.0.1:4001": the address and port, or nothing when it is not of that form.
std::optional<std::pair<QString, int>> ParseListenAddress(const QString& text);

}  // namespace zimu::sim
