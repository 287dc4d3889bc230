// The Telnet side of an RFC 2217 port: what goes to the server and what of its
// answers is data, spelled out byte for byte.
#include <QByteArray>

#include <gtest/gtest.h>

#include "link/telnet_codec.h"

namespace zimu {
namespace {

QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray bytes;
    for (int v : values) {
        bytes.append(static_cast<char>(v));
    }
    return bytes;
}

TEST(TelnetCodec, DataGoesOutWithEveryFfDoubled) {
    // A broadcast frame: address 0xFF, then data that holds FF E5 (a Telnet command if alone).
    EXPECT_EQ(EscapeIac(Bytes({0x5A, 0x5B, 0xFF, 0x10, 0xFF, 0xE5, 0x00})),
              Bytes({0x5A, 0x5B, 0xFF, 0xFF, 0x10, 0xFF, 0xFF, 0xE5, 0x00}));
    EXPECT_EQ(EscapeIac(Bytes({0xFF, 0xFF})), Bytes({0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(EscapeIac(Bytes({0x0D, 0x00, 0x0A})), Bytes({0x0D, 0x00, 0x0A}));
    EXPECT_EQ(EscapeIac(QByteArray()), QByteArray());
}

TEST(TelnetCodec, ComPortCommandsAsTheServerExpectsThem) {
    EXPECT_EQ(ComPortCommand(1, BaudRateValue(9600)),
              Bytes({0xFF, 0xFA, 0x2C, 0x01, 0x00, 0x00, 0x25, 0x80, 0xFF, 0xF0}));
    EXPECT_EQ(ComPortCommand(1, BaudRateValue(115200)),
              Bytes({0xFF, 0xFA, 0x2C, 0x01, 0x00, 0x01, 0xC2, 0x00, 0xFF, 0xF0}));
    EXPECT_EQ(ComPortCommand(2, Bytes({8})), Bytes({0xFF, 0xFA, 0x2C, 0x02, 0x08, 0xFF, 0xF0}));
    // A value byte 0xFF is doubled inside the subnegotiation too.
    EXPECT_EQ(ComPortCommand(1, Bytes({0x00, 0x00, 0x00, 0xFF})),
              Bytes({0xFF, 0xFA, 0x2C, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xF0}));
    EXPECT_EQ(TelnetNegotiation(251, 44), Bytes({0xFF, 0xFB, 0x2C}));
}

TEST(TelnetDecoder, UndoublesDataAndStripsNegotiation) {
    TelnetDecoder decoder;
    // ser2net's greeting (WILL BINARY, DO BINARY, WILL SGA), a reply 88 FF,
    // a modem-state notification (107) and a baud answer (101) between data bytes.
    const auto out =
        decoder.feed(Bytes({0xFF, 0xFB, 0x00, 0xFF, 0xFD, 0x00, 0xFF, 0xFB, 0x03, 0x88, 0xFF,
                            0xFF, 0xFF, 0xFA, 0x2C, 0x6B, 0x30, 0xFF, 0xF0, 0x12, 0xFF, 0xFA,
                            0x2C, 0x65, 0x00, 0x00, 0x25, 0x80, 0xFF, 0xF0, 0xFF, 0xF1, 0x34}));
    EXPECT_EQ(out.data, Bytes({0x88, 0xFF, 0x12, 0x34}));
    using Kind = TelnetEvent::Kind;
    const QList<TelnetEvent> expected = {
        {Kind::Will, 0, {}},
        {Kind::Do, 0, {}},
        {Kind::Will, 3, {}},
        {Kind::Subnegotiation, 44, Bytes({0x6B, 0x30})},
        {Kind::Subnegotiation, 44, Bytes({0x65, 0x00, 0x00, 0x25, 0x80})},
    };
    EXPECT_EQ(out.events, expected);
}

TEST(TelnetDecoder, SequencesCutBetweenReadsComeOutWhole) {
    // The same stream fed in every possible split: the result never changes.
    const QByteArray stream = Bytes({0x01, 0xFF, 0xFF, 0xFF, 0xFD, 0x2C, 0x02, 0xFF, 0xFA, 0x2C,
                                     0x65, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x03});
    const QByteArray data = Bytes({0x01, 0xFF, 0x02, 0xFF, 0x03});
    for (qsizetype cut = 0; cut <= stream.size(); ++cut) {
        for (qsizetype cut2 = cut; cut2 <= stream.size(); ++cut2) {
            TelnetDecoder decoder;
            QByteArray got;
            QList<TelnetEvent> events;
            for (const QByteArray& piece :
                 {stream.left(cut), stream.mid(cut, cut2 - cut), stream.mid(cut2)}) {
                const auto out = decoder.feed(piece);
                got += out.data;
                events += out.events;
            }
            EXPECT_EQ(got, data) << "cut at " << cut << " and " << cut2;
            ASSERT_EQ(events.size(), 2) << "cut at " << cut << " and " << cut2;
            EXPECT_EQ(events[0].kind, TelnetEvent::Kind::Do);
            EXPECT_EQ(events[0].option, 44);
            EXPECT_EQ(events[1].payload, Bytes({0x65, 0x00, 0x00, 0xFF}));
        }
    }
}

// A COM-PORT-OPTION answer is a few bytes; a subnegotiation of more than 64 (option
// byte included) is reported once and dropped to its IAC SE, and what follows is
// read as before.
TEST(TelnetDecoder, SubnegotiationsBeyond64BytesAreReportedAndDropped) {
    using Kind = TelnetEvent::Kind;
    struct Case {
        const char* what;
        int payloadBytes;  // after the option byte 0x2C
        QList<TelnetEvent> events;
    };
    const QByteArray longest(63, '\x41');
    const Case cases[] = {
        {"64 bytes in all", 63, {{Kind::Subnegotiation, 44, longest}}},
        {"65 bytes", 64, {{Kind::Overlong, 44, {}}}},
        {"10000 bytes", 10000, {{Kind::Overlong, 44, {}}}},
    };
    for (const Case& c : cases) {
        TelnetDecoder decoder;
        QByteArray stream = Bytes({0x01, 0xFF, 0xFA, 0x2C});
        stream += QByteArray(c.payloadBytes, '\x41');
        stream += Bytes({0xFF, 0xF0, 0x02, 0xFF, 0xFD, 0x00});
        const auto out = decoder.feed(stream);
        EXPECT_EQ(out.data, Bytes({0x01, 0x02})) << c.what;
        const QList<TelnetEvent> expected = c.events + QList<TelnetEvent>{{Kind::Do, 0, {}}};
        EXPECT_EQ(out.events, expected) << c.what;
        EXPECT_EQ(decoder.heldBytes(), 0) << c.what;
    }
}

TEST(TelnetDecoder, SubnegotiationThatNeverEndsHoldsNoMoreThan64Bytes) {
    // FF FA 2C, then bytes without end (doubled 0xFF among them), fed as a socket
    // delivers them: one report, no data, never more than 64 bytes kept.
    TelnetDecoder decoder;
    QList<TelnetEvent> events = decoder.feed(Bytes({0xFF, 0xFA, 0x2C})).events;
    const QByteArray piece = QByteArray(4094, '\x55') + Bytes({0xFF, 0xFF});
    for (int round = 0; round < 256; ++round) {
        const auto out = decoder.feed(piece);
        EXPECT_TRUE(out.data.isEmpty());
        events += out.events;
        ASSERT_LE(decoder.heldBytes(), 64);
    }
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].kind, TelnetEvent::Kind::Overlong);
    EXPECT_EQ(events[0].option, 44);
    // Its end, at last, gives the data back.
    EXPECT_EQ(decoder.feed(Bytes({0xFF, 0xF0, 0x88})).data, Bytes({0x88}));
}

TEST(TelnetDecoder, ResetForgetsAHalfCommand) {
    TelnetDecoder decoder;
    EXPECT_EQ(decoder.feed(Bytes({0x41, 0xFF})).data, Bytes({0x41}));
    decoder.reset();
    EXPECT_EQ(decoder.feed(Bytes({0xFB, 0x42})).data, Bytes({0xFB, 0x42}));
}

}  // namespace
}  // namespace zimu
