// The simulator's stream parser: frames by length rule, queues, resynchronisation,
// time-outs and the raw blocks that follow some frames.
#include <QList>

#include <gtest/gtest.h>

#include "sim/command_table.h"
#include "sim/frame_parser.h"

namespace zimu::sim {
namespace {

using Kind = ParsedUnit::Kind;

// Turns hex text into bytes for streams and expected pieces.
QByteArray Hex(const char* text) {
    return QByteArray::fromHex(text);
}

// Only the kind and bytes of a unit are compared, so fields such as baud or frame are left out of
// the stream cases.
struct Piece {
    Kind kind;
    QByteArray bytes;
};

// Reduces parser output to pieces for comparison.
QList<Piece> Pieces(const QList<ParsedUnit>& units) {
    QList<Piece> out;
    for (const ParsedUnit& unit : units) {
        out.append({unit.kind, unit.bytes});
    }
    return out;
}

// Writes each piece as its kind's integer value, a colon and its upper-case hex, for failure
// messages.
std::string Describe(const QList<Piece>& list) {
    std::string text;
    for (const Piece& piece : list) {
        text += std::to_string(static_cast<int>(piece.kind)) + ":" +
                piece.bytes.toHex().toUpper().toStdString() + " ";
    }
    return text;
}

// name becomes the test name, stream is the whole input in hex, and expected lists the pieces in
// order.
struct StreamCase {
    const char* name;
    const char* stream;
    QList<Piece> expected;
};

// Lets gtest show the hex stream when a case fails.
void PrintTo(const StreamCase& c, std::ostream* out) {
    *out << c.stream;
}

class ParserStream : public ::testing::TestWithParam<StreamCase> {};

// Each pass uses a new parser; after feeding everything at time 0, expire(10'000) is well past the
// 500 ms idle time, so anything still held comes out as Incomplete and the expected list can cover
// it.
TEST_P(ParserStream, CutsTheStreamIntoItsPieces) {
    const StreamCase& c = GetParam();
    const CommandTable table = StandardCommands();
    // Fed in one piece and byte by byte: the result must not depend on how the bytes arrive.
    for (bool byteByByte : {false, true}) {
        FrameParser parser(table, 500);
        QList<ParsedUnit> units;
        const QByteArray stream = Hex(c.stream);
        if (byteByByte) {
            for (char byte : stream) {
                units += parser.feed(QByteArray(1, byte), 115200, 0);
            }
        } else {
            units += parser.feed(stream, 115200, 0);
        }
        units += parser.expire(10'000);
        const QList<Piece> got = Pieces(units);
        // ASSERT on the size stops the pass before the loop below could index past either list.
        ASSERT_EQ(got.size(), c.expected.size())
            << Describe(got) << (byteByByte ? " (bytewise)" : "");
        for (qsizetype i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].kind, c.expected[i].kind) << i << " " << Describe(got);
            EXPECT_EQ(got[i].bytes, c.expected[i].bytes) << i << " " << Describe(got);
        }
    }
}

// The cases show the length rules: one command code cut to different lengths by its parameters
// (RestartWithQueue against FactoryResetHasNoQueue), bytes before a header or a doubled header
// byte kept as Junk, an unknown command running up to the next header, unfinished frames ending as
// Incomplete, and caption commands followed by DataBlock units.
INSTANTIATE_TEST_SUITE_P(
    Frames, ParserStream,
    ::testing::Values(
        StreamCase{"ReadVersion", "5A5BFF100102", {{Kind::Frame, Hex("5A5BFF100102")}}},
        StreamCase{"FourByteFrames",
                   "5A5BFFE55A5B07D2",
                   {{Kind::Frame, Hex("5A5BFFE5")}, {Kind::Frame, Hex("5A5B07D2")}}},
        StreamCase{
            "RestartWithQueue", "5A5BFF1505030107C8", {{Kind::Frame, Hex("5A5BFF1505030107C8")}}},
        StreamCase{"FactoryResetHasNoQueue",
                   "5A5BFF1506005A5BFF100102",
                   {{Kind::Frame, Hex("5A5BFF150600")}, {Kind::Frame, Hex("5A5BFF100102")}}},
        StreamCase{"DisplayItemsCountAtOffset6",
                   "5A5BFF13000A03050709",
                   {{Kind::Frame, Hex("5A5BFF13000A03050709")}}},
        StreamCase{"JunkBeforeAFrame",
                   "0001025A5BFF120000",
                   {{Kind::Junk, Hex("000102")}, {Kind::Frame, Hex("5A5BFF120000")}}},
        StreamCase{"DoubledHeaderByte",
                   "5A5A5BFF120000",
                   {{Kind::Junk, Hex("5A")}, {Kind::Frame, Hex("5A5BFF120000")}}},
        StreamCase{
            "UnknownCommandUpToTheNextHeader",
            "5A5BFF7F01025A5B01120000",
            {{Kind::UnknownCommand, Hex("5A5BFF7F0102")}, {Kind::Frame, Hex("5A5B01120000")}}},
        StreamCase{"IncompleteAtTheEnd", "5A5BFF1000", {{Kind::Incomplete, Hex("5A5BFF1000")}}},
        StreamCase{
            "QueueNotYetComplete", "5A5BFF15050201", {{Kind::Incomplete, Hex("5A5BFF15050201")}}},
        StreamCase{"ScrollingCaptionToAQueue",
                   "5A5BFF22030102070CC8"
                   "010002"
                   "D6D005",
                   {{Kind::Frame, Hex("5A5BFF22030102070CC8")},
                    {Kind::DataBlock, Hex("010002")},
                    {Kind::DataBlock, Hex("D6D005")}}},
        StreamCase{"BootCaptionToAQueue",
                   "5A5BFF800000000602"
                   "0105070C"
                   "FE000002D6D0FA",
                   {{Kind::Frame, Hex("5A5BFF8000000006020105070C")},
                    {Kind::DataBlock, Hex("FE000002D6D0FA")}}},
        StreamCase{"StaticCaptionThenTheNextFrame",
                   "5A5B07230000050005009606000400000094"
                   "A3C1A3C203"
                   "5A5BFFE5",
                   {{Kind::Frame, Hex("5A5B07230000050005009606000400000094")},
                    {Kind::DataBlock, Hex("A3C1A3C203")},
                    {Kind::Frame, Hex("5A5BFFE5")}}},
        StreamCase{"TrailingJunk",
                   "5A5BFFE5AA",
                   {{Kind::Frame, Hex("5A5BFFE5")}, {Kind::Junk, Hex("AA")}}}),
    [](const ::testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.name); });

// The queue is a count (3) and its entries 1, 7 and 200; parameters() holds only the bytes before
// it, and the unit records the speed it arrived at, with mixedBaud false because every byte came
// at 9600.
TEST(FrameParser, FrameCarriesItsQueue) {
    const CommandTable table = StandardCommands();
    FrameParser parser(table, 500);
    const QList<ParsedUnit> units = parser.feed(Hex("5A5BFF1505030107C8"), 9600, 0);
    ASSERT_EQ(units.size(), 1);
    const Frame& frame = units[0].frame;
    EXPECT_EQ(frame.address(), 0xFF);
    EXPECT_EQ(frame.command(), 0x15);
    EXPECT_EQ(frame.queueCount(), 3);
    EXPECT_EQ(frame.queue(), (QList<int>{1, 7, 200}));
    EXPECT_EQ(frame.parameters(), Hex("0503"));
    EXPECT_EQ(units[0].baud, 9600);
    EXPECT_FALSE(units[0].mixedBaud);
}

// The deadline is the time of the last byte plus 500 ms: 1000 gives 1500, the byte at 1400 moves
// it to 1900, and expiry happens at the deadline itself, not one ms before. Once the bytes are
// dropped, no deadline is left.
TEST(FrameParser, DropsAFrameOnlyAfterTheIdleTime) {
    const CommandTable table = StandardCommands();
    FrameParser parser(table, 500);
    EXPECT_TRUE(parser.feed(Hex("5A5BFF10"), 115200, 1000).isEmpty());
    EXPECT_EQ(parser.deadline(), 1500);
    EXPECT_TRUE(parser.expire(1499).isEmpty());
    EXPECT_TRUE(parser.feed(Hex("01"), 115200, 1400).isEmpty()) << "a byte restarts the wait";
    EXPECT_TRUE(parser.expire(1899).isEmpty());
    const QList<ParsedUnit> dropped = parser.expire(1900);
    ASSERT_EQ(dropped.size(), 1);
    EXPECT_EQ(dropped[0].kind, Kind::Incomplete);
    EXPECT_EQ(dropped[0].bytes, Hex("5A5BFF1001"));
    EXPECT_FALSE(parser.deadline().has_value());
}

// A frame whose bytes came at two speeds is still parsed but marked mixedBaud.
TEST(FrameParser, MarksAFrameWhoseSpeedChanged) {
    const CommandTable table = StandardCommands();
    FrameParser parser(table, 500);
    EXPECT_TRUE(parser.feed(Hex("5A5BFF"), 9600, 0).isEmpty());
    const QList<ParsedUnit> units = parser.feed(Hex("100102"), 115200, 10);
    ASSERT_EQ(units.size(), 1);
    EXPECT_TRUE(units[0].mixedBaud);
}

// A transfer as later commands have them: a header whose byte 4 gives the length of one
// raw block, then a one-byte trailer block.
CommandTable TableWithTransfer() {
    CommandTable table = StandardCommands();
    CommandSpec spec;
    spec.code = 0x70;
    spec.name = QStringLiteral("test transfer");
    // Every frame with code 0x70 is five bytes long, whatever it holds.
    spec.shape = [](const QByteArray&) { return FixedShape(5); };
    // parts holds the frame followed by the blocks received so far: after the frame alone, the
    // block length is the frame's byte at index 4 (5A5BFF7003 gives 3); after that block, a
    // one-byte trailer follows; nullopt then ends the transfer and the parser goes back to looking
    // for frames.
    spec.nextBlock = [](const QList<QByteArray>& parts) -> std::optional<qsizetype> {
        if (parts.size() == 1) {
            return static_cast<quint8>(parts[0].at(4));
        }
        if (parts.size() == 2) {
            return 1;
        }
        return std::nullopt;
    };
    // The test command is added on top of every standard one, so standard frames still parse
    // around it.
    table.add(spec);
    return table;
}

// With a block length of 3, the block is taken by count alone, so its 5A 5B is data; each block
// carries its blockIndex counting from 1 and the frame it belongs to, and 5A5BFFE5 after the
// trailer parses as a frame again.
TEST(FrameParser, RawBlocksFollowTheirFrame) {
    const CommandTable table = TableWithTransfer();
    FrameParser parser(table, 500);
    // The block holds 5A 5B on purpose: inside a block it is data, not a header.
    const QList<ParsedUnit> units =
        parser.feed(Hex("5A5BFF7003") + Hex("5A5B10") + Hex("EE") + Hex("5A5BFFE5"), 115200, 0);
    ASSERT_EQ(units.size(), 4);
    EXPECT_EQ(units[0].kind, Kind::Frame);
    EXPECT_EQ(units[1].kind, Kind::DataBlock);
    EXPECT_EQ(units[1].bytes, Hex("5A5B10"));
    EXPECT_EQ(units[1].blockIndex, 1);
    EXPECT_EQ(units[1].frame.bytes, Hex("5A5BFF7003"));
    EXPECT_EQ(units[2].kind, Kind::DataBlock);
    EXPECT_EQ(units[2].bytes, Hex("EE"));
    EXPECT_EQ(units[2].blockIndex, 2);
    EXPECT_EQ(units[3].kind, Kind::Frame);
    EXPECT_EQ(units[3].bytes, Hex("5A5BFFE5"));
}

// The frame asks for a 4-byte block but only 2 bytes come; the frame itself is emitted at once,
// and at 0 + 500 ms the partial block is dropped as Incomplete with its index and frame.
TEST(FrameParser, BlockThatStopsArrivingIsDropped) {
    const CommandTable table = TableWithTransfer();
    FrameParser parser(table, 500);
    ASSERT_EQ(parser.feed(Hex("5A5BFF7004") + Hex("0102"), 115200, 0).size(), 1);
    const QList<ParsedUnit> dropped = parser.expire(500);
    ASSERT_EQ(dropped.size(), 1);
    EXPECT_EQ(dropped[0].kind, Kind::Incomplete);
    EXPECT_EQ(dropped[0].bytes, Hex("0102"));
    EXPECT_EQ(dropped[0].blockIndex, 1);
    EXPECT_EQ(dropped[0].frame.bytes, Hex("5A5BFF7004"));
    // And the stream is back to frames.
    EXPECT_EQ(parser.feed(Hex("5A5BFFE5"), 115200, 600).size(), 1);
}

// For every code and every value 0 to 255 filling the bytes up to decideAt, the shape must be at
// least decideAt long, and any count offset must lie inside the frame at index 4 or later, after
// the two header bytes, the address and the command. Every spec must also have an onFrame handler.
TEST(FrameParser, EveryCommandShapeIsConsistent) {
    const CommandTable table = StandardCommands();
    for (quint8 code : table.codes()) {
        const CommandSpec* spec = table.find(code);
        ASSERT_NE(spec, nullptr);
        EXPECT_TRUE(spec->onFrame) << int(code);
        // Whatever the deciding bytes hold, the frame is long enough to hold them and its count.
        for (int sub = 0; sub < 256; ++sub) {
            QByteArray head = Hex("5A5BFF");
            head.append(static_cast<char>(code));
            while (head.size() < spec->decideAt) {
                head.append(static_cast<char>(sub));
            }
            const FrameShape shape = spec->shape(head);
            EXPECT_GE(shape.length, spec->decideAt) << int(code);
            if (shape.countOffset) {
                EXPECT_LT(*shape.countOffset, shape.length) << int(code);
                EXPECT_GE(*shape.countOffset, 4) << int(code);
            }
        }
    }
}

}  // namespace
}  // namespace zimu::sim
