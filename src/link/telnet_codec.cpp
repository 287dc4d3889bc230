/*
 * Builds the Telnet bytes sent to a network serial server: escaped data, option negotiations, and
 * COM-PORT-OPTION subnegotiations such as one carrying a baud rate. It also decodes the server's
 * stream into plain data and negotiation events. TelnetDecoder keeps its state between feed calls,
 * so a command split across two reads still decodes; reset returns it to plain data.
 */
#include "link/telnet_codec.h"

namespace zimu {

QByteArray EscapeIac(const QByteArray& data) {
    QByteArray out;
    // Each IAC byte is doubled, so the output needs one extra byte per IAC: 01 FF 02 becomes 01 FF
    // FF 02.
    out.reserve(data.size() + data.count(telnet::kIac));
    for (const char byte : data) {
        out.append(byte);
        if (byte == telnet::kIac) {
            out.append(byte);
        }
    }
    return out;
}

QByteArray TelnetNegotiation(quint8 verb, quint8 option) {
    QByteArray out;
    out.append(telnet::kIac).append(static_cast<char>(verb)).append(static_cast<char>(option));
    return out;
}

QByteArray ComPortCommand(quint8 command, const QByteArray& value) {
    QByteArray out;
    // The command is framed as IAC SB option command value IAC SE. The value is escaped so that a
    // 0xFF inside it is not read as the IAC that begins the closing IAC SE.
    out.append(telnet::kIac)
        .append(static_cast<char>(telnet::kSb))
        .append(static_cast<char>(telnet::kOptionComPort))
        .append(static_cast<char>(command))
        .append(EscapeIac(value))
        .append(telnet::kIac)
        .append(static_cast<char>(telnet::kSe));
    return out;
}

QByteArray BaudRateValue(int baudRate) {
    const auto rate = static_cast<quint32>(baudRate);
    QByteArray value;
    // Writes four bytes, most significant first: 9600 gives 00 00 25 80, and 115200 gives 00 01 C2
    // 00.
    for (int shift = 24; shift >= 0; shift -= 8) {
        value.append(static_cast<char>((rate >> shift) & 0xFF));
    }
    return value;
}

void TelnetDecoder::reset() {
    state_ = State::Data;
    verb_ = 0;
    sub_.clear();
}

TelnetDecoder::Output TelnetDecoder::feed(const QByteArray& bytes) {
    Output out;
    for (const char c : bytes) {
        const auto byte = static_cast<quint8>(c);
        switch (state_) {
            case State::Data:
                if (byte == telnet::kIacByte) {
                    state_ = State::Iac;
                } else {
                    out.data.append(c);
                }
                break;
            case State::Iac:
                if (byte == telnet::kIacByte) {
                    out.data.append(c);  // a doubled 0xFF is one data byte
                    state_ = State::Data;
                } else if (byte >= telnet::kWill && byte <= telnet::kDont) {
                    verb_ = byte;
                    state_ = State::Verb;
                } else if (byte == telnet::kSb) {
                    sub_.clear();
                    state_ = State::Sub;
                } else {
                    state_ = State::Data;  // NOP, GA, BRK and the like carry nothing for us
                }
                break;
            case State::Verb: {
                static constexpr TelnetEvent::Kind kKinds[] = {
                    TelnetEvent::Kind::Will, TelnetEvent::Kind::Wont, TelnetEvent::Kind::Do,
                    TelnetEvent::Kind::Dont};
                // verb_ lies between kWill and kDont, so verb_ - kWill indexes the table in Will,
                // Wont, Do, Dont order. The byte after the verb is the option.
                out.events.append(TelnetEvent{kKinds[verb_ - telnet::kWill], byte, {}});
                state_ = State::Data;
                break;
            }
            case State::Sub:
                if (byte == telnet::kIacByte) {
                    state_ = State::SubIac;
                } else {
                    keepSubnegotiationByte(c, out);
                }
                break;
            case State::SubIac:
                if (byte == telnet::kIacByte) {
                    // The state is set to Sub before the byte is kept, so a keep that overflows
                    // can still switch the decoder to Skip.
                    state_ = State::Sub;
                    keepSubnegotiationByte(c, out);
                } else if (byte == telnet::kSe) {
                    // An empty IAC SB IAC SE has no option byte and yields no event. Otherwise the
                    // first byte is the option and the rest is its payload.
                    if (!sub_.isEmpty()) {
                        out.events.append(TelnetEvent{TelnetEvent::Kind::Subnegotiation,
                                                      static_cast<quint8>(sub_.at(0)),
                                                      sub_.mid(1)});
                    }
                    sub_.clear();
                    state_ = State::Data;
                } else {
                    // IAC and anything but SE inside a subnegotiation: a broken one, dropped.
                    sub_.clear();
                    state_ = State::Data;
                }
                break;
            case State::Skip:
                // Skip drops every byte of an overlong subnegotiation and watches only for IAC.
                if (byte == telnet::kIacByte) {
                    state_ = State::SkipIac;
                }
                break;
            case State::SkipIac:
                // A doubled 0xFF is one of its bytes; IAC SE (or a broken IAC) ends it.
                state_ = byte == telnet::kIacByte ? State::Skip : State::Data;
                break;
        }
    }
    return out;
}

void TelnetDecoder::keepSubnegotiationByte(char c, Output& out) {
    if (sub_.size() < telnet::kMaxSubnegotiationBytes) {
        sub_.append(c);
        return;
    }
    // A server that never ends its subnegotiation must not fill our memory.
    out.events.append(
        TelnetEvent{TelnetEvent::Kind::Overlong, static_cast<quint8>(sub_.at(0)), {}});
    sub_.clear();
    // squeeze releases the capacity the long buffer grew to. The Overlong event carries the option
    // byte but no payload.
    sub_.squeeze();
    state_ = State::Skip;
}

}  // namespace zimu
