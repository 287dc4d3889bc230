#pragma once

#include <QByteArray>
#include <QList>

namespace zimu {

// Telnet (RFC 854) with the COM-PORT-OPTION (RFC 2217), as far as a serial port
// behind a network server needs it: data with 0xFF doubled, option negotiation and
// the option's subnegotiations. Pure: no I/O, no state beyond the decoder's.
namespace telnet {

constexpr char kIac = static_cast<char>(0xFF);
constexpr quint8 kSe = 240;
constexpr quint8 kSb = 250;
constexpr quint8 kWill = 251;
constexpr quint8 kWont = 252;
constexpr quint8 kDo = 253;
constexpr quint8 kDont = 254;
constexpr quint8 kIacByte = 255;

constexpr quint8 kOptionBinary = 0;
constexpr quint8 kOptionSuppressGoAhead = 3;
constexpr quint8 kOptionComPort = 44;

// COM-PORT-OPTION commands from the client; the server answers with the same
// command plus 100 and the value it now uses.
constexpr quint8 kSetBaudRate = 1;
constexpr quint8 kSetDataSize = 2;
constexpr quint8 kSetParity = 3;
constexpr quint8 kSetStopSize = 4;
constexpr quint8 kSetControl = 5;
constexpr quint8 kServerAnswerOffset = 100;

constexpr quint8 kParityNone = 1;
constexpr quint8 kStopSizeOne = 1;
constexpr quint8 kControlNoFlow = 1;

// The longest subnegotiation the decoder keeps, option byte included. A
// COM-PORT-OPTION answer is the option, a command and at most four value bytes;
// a server's signature text is a few dozen. Anything longer is no answer of ours.
constexpr qsizetype kMaxSubnegotiationBytes = 64;

}  // namespace telnet

// Data for the server: every 0xFF doubled, so no data byte reads as a command.
QByteArray EscapeIac(const QByteArray& data);

// IAC <verb> <option>, verb one of WILL, WONT, DO, DONT.
QByteArray TelnetNegotiation(quint8 verb, quint8 option);

// IAC SB COM-PORT-OPTION <command> <value, 0xFF doubled> IAC SE.
QByteArray ComPortCommand(quint8 command, const QByteArray& value);
// The value of SET-BAUDRATE: the rate as four bytes, high byte first.
QByteArray BaudRateValue(int baudRate);

// Something the server said besides data. Overlong: a subnegotiation that passed
// kMaxSubnegotiationBytes; its bytes are dropped up to its end (IAC SE).
struct TelnetEvent {
    enum class Kind { Will, Wont, Do, Dont, Subnegotiation, Overlong };
    Kind kind = Kind::Will;
    quint8 option = 0;
    QByteArray payload;  // of a subnegotiation, after the option byte, 0xFF undoubled
    friend bool operator==(const TelnetEvent&, const TelnetEvent&) = default;
};

// Splits what the server sends into data and Telnet events. A command may be cut
// anywhere between two reads: the decoder keeps its place until the rest comes.
// It never holds more than kMaxSubnegotiationBytes between two feeds, whatever comes.
class TelnetDecoder {
  public:
    struct Output {
        QByteArray data;
        QList<TelnetEvent> events;
    };
    Output feed(const QByteArray& bytes);
    void reset();
    // Bytes of an unfinished subnegotiation kept for the next feed.
    qsizetype heldBytes() const { return sub_.size(); }

  private:
    // Appends to the subnegotiation, or reports it as overlong and skips the rest.
    void keepSubnegotiationByte(char c, Output& out);

    // Skip, SkipIac: inside an overlong subnegotiation, waiting for its IAC SE.
    enum class State { Data, Iac, Verb, Sub, SubIac, Skip, SkipIac };
    State state_ = State::Data;
    quint8 verb_ = 0;
    QByteArray sub_;
};

}  // namespace zimu
