#include <QElapsedTimer>

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/sockios.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "link/network_address.h"
#include "link/serial_port.h"
#include "link/telnet_codec.h"

namespace zimu {

namespace {

using SteadyClock = std::chrono::steady_clock;

// As on a serial port: a write that makes no progress for this long means the
// server no longer takes bytes.
constexpr int kWriteStallLimitMs = 30000;
// What the port holds for the link before it leaves the rest in the socket, so a
// flooding server costs no memory (the link's own queue is at most 65535). It is
// also what one look at the socket reads at most, Telnet commands counted as
// much as data: a server that never stops sending cannot keep a wait from its end.
constexpr qsizetype kInputLimit = 1 << 17;
// Received text of a server that turns a second client away ("Port already in use").
constexpr qsizetype kGreetingBytes = 256;
// A second client of ser2net and of most gateways is told so in plain text.
const char* const kInUseText = "in use";

int MsUntil(SteadyClock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now());
    return static_cast<int>(std::max<qint64>(0, left.count()));
}

void SleepMs(int milliseconds) {
    if (milliseconds > 0) {
        ::poll(nullptr, 0, milliseconds);
    }
}

// The name lookup, bounded by the deadline (getaddrinfo alone may wait for a
// resolver that does not answer far longer).
struct Lookup {
    std::string host;
    std::string service;
    addrinfo hints{};
    gaicb request{};
};

std::variant<addrinfo*, SerialError> Resolve(const NetworkAddress& address,
                                             SteadyClock::time_point deadline) {
    auto* lookup = new Lookup;
    lookup->host = address.host.toStdString();
    lookup->service = std::to_string(address.port);
    lookup->hints.ai_family = AF_UNSPEC;
    lookup->hints.ai_socktype = SOCK_STREAM;
    lookup->request.ar_name = lookup->host.c_str();
    lookup->request.ar_service = lookup->service.c_str();
    lookup->request.ar_request = &lookup->hints;
    gaicb* list[] = {&lookup->request};
    if (::getaddrinfo_a(GAI_NOWAIT, list, 1, nullptr) != 0) {
        delete lookup;
        return SerialError::HostNotFound;
    }
    for (;;) {
        const int left = MsUntil(deadline);
        const timespec wait{left / 1000, static_cast<long>(left % 1000) * 1'000'000};
        const int suspended = ::gai_suspend(list, 1, &wait);
        if (suspended == EAI_INTR) {
            continue;
        }
        if (::gai_error(&lookup->request) != EAI_INPROGRESS) {
            break;
        }
        if (suspended == EAI_AGAIN || left == 0) {
            // The lookup outlives us unless it can be cancelled: then its memory must stay.
            if (::gai_cancel(&lookup->request) == EAI_CANCELED) {
                delete lookup;
            }
            return SerialError::HostNotFound;
        }
    }
    const int result = ::gai_error(&lookup->request);
    addrinfo* found = lookup->request.ar_result;
    delete lookup;
    if (result != 0 || found == nullptr) {
        if (found != nullptr) {
            ::freeaddrinfo(found);
        }
        return SerialError::HostNotFound;
    }
    return found;
}

SerialError ErrorOfConnect(int error) {
    switch (error) {
        case ECONNREFUSED:
            return SerialError::ConnectionRefused;
        case ECONNRESET:
        case EPIPE:
            return SerialError::ConnectionDropped;
        case ETIMEDOUT:
            return SerialError::HostUnreachable;
        default:
            // Failed at once (no route, an interface without the address): saying
            // "not within 3 s" after a few microseconds would mislead.
            return SerialError::NetworkUnreachable;
    }
}

// A refusal says more than a missing route, and that more than a time-out on
// another of the host's addresses.
int Weight(SerialError error) {
    switch (error) {
        case SerialError::ConnectionRefused:
            return 3;
        case SerialError::NetworkUnreachable:
            return 1;
        default:
            return 2;
    }
}

// A connected, non-blocking socket to the server, or why there is none.
std::variant<int, SerialError> Connect(const NetworkAddress& address,
                                       SteadyClock::time_point deadline) {
    const auto resolved = Resolve(address, deadline);
    if (const auto* error = std::get_if<SerialError>(&resolved)) {
        return *error;
    }
    addrinfo* const list = std::get<addrinfo*>(resolved);
    std::optional<SerialError> failure;
    auto note = [&failure](SerialError attempt) {
        if (!failure || Weight(attempt) > Weight(*failure)) {
            failure = attempt;
        }
    };
    int connected = -1;
    for (addrinfo* entry = list; entry != nullptr && connected < 0; entry = entry->ai_next) {
        const int fd = ::socket(entry->ai_family, entry->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                                entry->ai_protocol);
        if (fd < 0) {
            note(SerialError::NetworkUnreachable);  // no IPv6 here, for one
            continue;
        }
        int error = 0;
        if (::connect(fd, entry->ai_addr, entry->ai_addrlen) != 0) {
            error = errno;
            if (error == EINPROGRESS) {
                pollfd p{fd, POLLOUT, 0};
                int ready = 0;
                do {
                    ready = ::poll(&p, 1, MsUntil(deadline));
                } while (ready < 0 && errno == EINTR);
                socklen_t length = sizeof error;
                if (ready <= 0) {
                    error = ETIMEDOUT;
                } else if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) {
                    error = errno;
                }
            }
        }
        if (error != 0) {
            note(ErrorOfConnect(error));
            ::close(fd);
            continue;
        }
        // Frames are small and paced: each piece goes out at once.
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        connected = fd;
    }
    ::freeaddrinfo(list);
    if (connected < 0) {
        return failure.value_or(SerialError::HostUnreachable);
    }
    return connected;
}

class NetworkSerialPort : public SerialPort {
  public:
    ~NetworkSerialPort() override { close(); }

    SerialError open(const QString& portText, int baudRate) override {
        if (fd_ >= 0) {
            return SerialError::AlreadyOpen;
        }
        const auto parsed = ParseNetworkAddress(portText);
        if (std::holds_alternative<AddressProblem>(parsed)) {
            return SerialError::AddressMalformed;
        }
        address_ = std::get<NetworkAddress>(parsed);
        const auto deadline =
            SteadyClock::now() + std::chrono::milliseconds(kNetworkConnectTimeoutMs);
        const auto connected = Connect(address_, deadline);
        if (const auto* error = std::get_if<SerialError>(&connected)) {
            return *error;
        }
        resetState();
        fd_ = std::get<int>(connected);
        baudRate_ = baudRate;
        if (address_.kind == NetworkAddress::Kind::Rfc2217) {
            const SerialError configured = configure(baudRate, deadline);
            if (configured != SerialError::None) {
                close();
                return configured;
            }
        }
        // What the server sent before our first frame (its greeting, stale bytes of
        // the line) belongs to no reply, as a fresh serial port discards its input.
        pump();
        input_.clear();
        return SerialError::None;
    }

    void close() override {
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
        resetState();
    }

    bool isOpen() const override { return fd_ >= 0; }

    SerialError setBaudRate(int baudRate) override {
        if (fd_ < 0) {
            return SerialError::PortNotOpen;
        }
        baudRate_ = baudRate;
        if (address_.kind == NetworkAddress::Kind::RawTcp) {
            return SerialError::None;  // the server's own setting holds
        }
        const auto deadline =
            SteadyClock::now() + std::chrono::milliseconds(kNetworkConnectTimeoutMs);
        return requestSettings({{telnet::kSetBaudRate, BaudRateValue(baudRate)}}, deadline);
    }

    SerialError write(const QByteArray& bytes) override {
        if (fd_ < 0) {
            return SerialError::PortNotOpen;
        }
        pump();  // a server that turned us away has said so by now
        if (failure_ != SerialError::None) {
            return failure_;
        }
        wroteData_ = true;
        const bool telnet = address_.kind == NetworkAddress::Kind::Rfc2217;
        return sendAll(telnet ? EscapeIac(bytes) : bytes);
    }

    int outputQueueCount() const override {
        int count = 0;
        if (fd_ < 0 || ::ioctl(fd_, SIOCOUTQ, &count) != 0) {
            return 0;
        }
        return count;
    }

    int inputCount() const override {
        pump();
        return static_cast<int>(input_.size());
    }

    QByteArray readAll(qsizetype maxBytes) override {
        pump();
        QByteArray bytes = input_.left(maxBytes);
        input_.remove(0, bytes.size());
        return bytes;
    }

    void clearInput() override {
        // What waits in the socket goes too, as tcflush empties a terminal; a flood
        // gets a bounded number of rounds.
        for (int round = 0; round < 4 && fd_ >= 0; ++round) {
            const bool moreWaiting = pump();
            input_.clear();
            if (!moreWaiting) {
                break;
            }
        }
    }

    bool waitForInput(int timeoutMs) override {
        const auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            pump();
            if (!input_.isEmpty()) {
                return true;
            }
            if (fd_ < 0 || failure_ != SerialError::None) {
                return false;  // the link looks at lineFailure() and stops waiting
            }
            const int left = MsUntil(deadline);
            if (left <= 0) {
                return false;
            }
            pollfd p{fd_, POLLIN, 0};
            ::poll(&p, 1, left);
        }
    }

    void waitForOutput(int timeoutMs) override {
        const int queued = outputQueueCount();
        if (queued <= 0) {
            return;
        }
        const long estimateMs = static_cast<long>(queued) * 10 * 1000 / baudRate_ + 1;
        SleepMs(static_cast<int>(estimateMs < timeoutMs ? estimateMs : timeoutMs));
    }

    // Looks at the socket first: a server that reset the connection after our last
    // write is found here (after the write, and before the port closes).
    SerialError lineFailure() const override {
        pump();
        return failure_;
    }

  private:
    void resetState() const {
        input_.clear();
        greeting_.clear();
        decoder_.reset();
        failure_ = SerialError::None;
        wroteData_ = false;
        answers_.clear();
        comPortAnswer_.reset();
        sentVerbs_.clear();
    }

    // Rate, 8 data bits, no parity, one stop bit, no flow control; every answer checked.
    SerialError configure(int baudRate, SteadyClock::time_point deadline) {
        QByteArray hello = TelnetNegotiation(telnet::kWill, telnet::kOptionBinary);
        hello += TelnetNegotiation(telnet::kDo, telnet::kOptionBinary);
        hello += TelnetNegotiation(telnet::kWill, telnet::kOptionComPort);
        sentVerbs_.insert({telnet::kWill, telnet::kOptionBinary});
        sentVerbs_.insert({telnet::kDo, telnet::kOptionBinary});
        sentVerbs_.insert({telnet::kWill, telnet::kOptionComPort});
        if (const SerialError error = sendAll(hello, deadline); error != SerialError::None) {
            return error;
        }
        // The server agrees to the option (DO) before it takes its commands.
        if (const SerialError error =
                awaitServer([this] { return comPortAnswer_.has_value(); }, deadline);
            error != SerialError::None) {
            return error;
        }
        if (!*comPortAnswer_) {
            return SerialError::SettingRefused;
        }
        return requestSettings({{telnet::kSetBaudRate, BaudRateValue(baudRate)},
                                {telnet::kSetDataSize, QByteArray(1, 8)},
                                {telnet::kSetParity, QByteArray(1, telnet::kParityNone)},
                                {telnet::kSetStopSize, QByteArray(1, telnet::kStopSizeOne)},
                                {telnet::kSetControl, QByteArray(1, telnet::kControlNoFlow)}},
                               deadline);
    }

    SerialError requestSettings(const std::map<quint8, QByteArray>& settings,
                                SteadyClock::time_point deadline) {
        QByteArray request;
        for (const auto& [command, value] : settings) {
            answers_.erase(command);
            request += ComPortCommand(command, value);
        }
        if (const SerialError error = sendAll(request, deadline); error != SerialError::None) {
            return error;
        }
        for (const auto& [command, value] : settings) {
            const quint8 awaited = command;
            if (const SerialError error = awaitServer(
                    [this, awaited] { return answers_.find(awaited) != answers_.end(); }, deadline);
                error != SerialError::None) {
                return error;
            }
            if (answers_.at(command) != value) {
                return SerialError::SettingRefused;
            }
        }
        return SerialError::None;
    }

    // Takes what the server says until done() holds, a failure, or the deadline.
    SerialError awaitServer(const std::function<bool()>& done, SteadyClock::time_point deadline) {
        for (;;) {
            pump();  // what has come already may be enough: no poll before looking
            if (failure_ != SerialError::None) {
                return failure_;
            }
            if (done()) {
                return SerialError::None;
            }
            const int left = MsUntil(deadline);
            if (left <= 0) {
                return SerialError::ServerSilent;
            }
            pollfd p{fd_, POLLIN, 0};
            ::poll(&p, 1, left);
        }
    }

    // Data waits up to kWriteStallLimitMs for progress, as on a serial port; the
    // negotiation of the open only until the open's deadline.
    SerialError sendAll(const QByteArray& bytes,
                        std::optional<SteadyClock::time_point> deadline = std::nullopt) const {
        const char* data = bytes.constData();
        qsizetype left = bytes.size();
        QElapsedTimer sinceProgress;
        sinceProgress.start();
        while (left > 0) {
            const ssize_t n = ::send(fd_, data, static_cast<size_t>(left), MSG_NOSIGNAL);
            if (n > 0) {
                data += n;
                left -= n;
                sinceProgress.restart();
                continue;
            }
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
                noteFailure(SerialError::ConnectionDropped);
                return failure_;
            }
            if (deadline && MsUntil(*deadline) <= 0) {
                return SerialError::ServerSilent;
            }
            if (sinceProgress.elapsed() > kWriteStallLimitMs) {
                return SerialError::WriteFailed;
            }
            pollfd p{fd_, POLLOUT, 0};
            ::poll(&p, 1, 5);
        }
        return SerialError::None;
    }

    // Takes what the socket holds without waiting: data into the input (Telnet
    // stripped), the server's answers noted, its negotiation answered. At most
    // kInputLimit bytes per call, so every caller gets back to its deadline. True
    // when it stopped at that limit (more may be waiting).
    bool pump() const {
        if (fd_ < 0 || failure_ != SerialError::None) {
            return false;
        }
        std::array<char, 4096> buffer{};
        qsizetype taken = 0;
        while (input_.size() < kInputLimit && taken < kInputLimit &&
               failure_ == SerialError::None) {
            const ssize_t n = ::recv(fd_, buffer.data(), buffer.size(), MSG_DONTWAIT);
            if (n > 0) {
                taken += n;
                take(QByteArray(buffer.data(), n));
                continue;
            }
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n == 0) {
                noteFailure(SerialError::ConnectionDropped);
            } else if (errno != EAGAIN && errno != EWOULDBLOCK) {
                noteFailure(SerialError::ConnectionDropped);
            }
            return false;
        }
        return failure_ == SerialError::None;
    }

    void take(const QByteArray& received) const {
        QByteArray data;
        if (address_.kind == NetworkAddress::Kind::Rfc2217) {
            TelnetDecoder::Output out = decoder_.feed(received);
            for (const TelnetEvent& event : out.events) {
                handle(event);
            }
            data = out.data;
        } else {
            data = received;
        }
        if (greeting_.size() < kGreetingBytes) {
            greeting_.append(data.left(kGreetingBytes - greeting_.size()));
        }
        // Before our first frame nothing the server sends is a reply.
        if (wroteData_) {
            input_.append(data);
        }
    }

    void noteFailure(SerialError error) const {
        if (failure_ != SerialError::None) {
            return;
        }
        // A server that serves another client says so in text and hangs up.
        const bool text = std::all_of(greeting_.cbegin(), greeting_.cend(), [](char c) {
            return (c >= ' ' && c < 0x7F) || c == '\r' || c == '\n';
        });
        const bool inUse = error == SerialError::ConnectionDropped && text &&
                           greeting_.toLower().contains(kInUseText);
        failure_ = inUse ? SerialError::PortInUse : error;
    }

    void answer(quint8 verb, quint8 option) const {
        if (sentVerbs_.insert({verb, option}).second) {
            const QByteArray reply = TelnetNegotiation(verb, option);
            [[maybe_unused]] const ssize_t ignored =
                ::send(fd_, reply.constData(), static_cast<size_t>(reply.size()),
                       MSG_NOSIGNAL | MSG_DONTWAIT);
        }
    }

    void handle(const TelnetEvent& event) const {
        const bool wanted = event.option == telnet::kOptionBinary ||
                            event.option == telnet::kOptionSuppressGoAhead ||
                            event.option == telnet::kOptionComPort;
        switch (event.kind) {
            case TelnetEvent::Kind::Do:
                if (event.option == telnet::kOptionComPort) {
                    comPortAnswer_ = true;
                }
                answer(wanted ? telnet::kWill : telnet::kWont, event.option);
                break;
            case TelnetEvent::Kind::Dont:
                if (event.option == telnet::kOptionComPort) {
                    comPortAnswer_ = false;
                }
                break;
            case TelnetEvent::Kind::Will:
                answer(
                    wanted && event.option != telnet::kOptionComPort ? telnet::kDo : telnet::kDont,
                    event.option);
                break;
            case TelnetEvent::Kind::Wont:
                break;
            case TelnetEvent::Kind::Overlong:
                noteFailure(SerialError::SubnegotiationTooLong);
                break;
            case TelnetEvent::Kind::Subnegotiation:
                // Answers to our commands come back as command + 100; notifications
                // (line and modem state) are noted nowhere and never reach the data.
                if (event.option == telnet::kOptionComPort && !event.payload.isEmpty()) {
                    const auto command = static_cast<quint8>(event.payload.at(0));
                    if (command > telnet::kServerAnswerOffset) {
                        answers_[static_cast<quint8>(command - telnet::kServerAnswerOffset)] =
                            event.payload.mid(1);
                    }
                }
                break;
        }
    }

    int fd_ = -1;
    NetworkAddress address_;
    int baudRate_ = 115200;
    // The state below changes while the link only asks how much input waits.
    mutable QByteArray input_;
    mutable QByteArray greeting_;
    mutable TelnetDecoder decoder_;
    mutable SerialError failure_ = SerialError::None;
    mutable bool wroteData_ = false;
    mutable std::map<quint8, QByteArray> answers_;
    mutable std::optional<bool> comPortAnswer_;
    mutable std::set<std::pair<quint8, quint8>> sentVerbs_;
};

}  // namespace

std::unique_ptr<SerialPort> MakeNetworkSerialPort() {
    return std::make_unique<NetworkSerialPort>();
}

}  // namespace zimu
