// The caption commands of the virtual device, driven through the parser and the bus
// on a clock the test sets: what a device keeps, what it refuses, when captions end.
#include <QJsonObject>

#include <gtest/gtest.h>

#include "sim/bus.h"
#include "sim/command_table.h"
#include "sim/frame_parser.h"

namespace zimu::sim {
namespace {

// Turns the hex text of a frame into its bytes; the frames below are written as adjacent string
// literals joined into one.
QByteArray Hex(const char* text) {
    return QByteArray::fromHex(text);
}

// One device at address 7 on a bus, fed byte strings at given moments (ms).
class CaptionDevice {
  public:
    // All bytes arrive at the one moment ms at 115200 baud; the parser may yield several units (a
    // frame and its blocks), and the bus clock is moved to ms before each delivery so timed
    // displays count from ms. Displays that end during this advance are not reported here.
    QList<BusReport> send(const char* bytes, qint64 ms = 0) {
        QList<BusReport> reports;
        for (const ParsedUnit& unit : parser_.feed(Hex(bytes), 115200, ms)) {
            bus_.advanceClock(ms);
            reports.append(bus_.deliver(unit));
        }
        return reports;
    }
    // Returns the names of the displays whose time ran out by ms, such as "scrolling caption".
    QStringList advanceTo(qint64 ms) {
        QStringList ended;
        for (const DisplayEnd& end : bus_.advanceClock(ms)) {
            ended.append(end.what);
        }
        return ended;
    }
    // The bus holds just the one device built below, so first() is that device.
    const DeviceState& state() const { return bus_.devices().first().state(); }
    // The moment is passed on so that time-dependent fields such as left_ms are worked out for it.
    QJsonObject json(qint64 ms) const { return bus_.devices().first().toJson(ms); }

  private:
    // Declared before parser_ and bus_, which are both built from it.
    CommandTable table_ = StandardCommands();
    // 500 is the parser's idle time in ms, after which a half-received unit is dropped.
    FrameParser parser_{table_, 500};
    Bus bus_{table_, {VirtualDevice(0, atAddress7())}};

    // Only the address is set; every other field keeps its default.
    static DeviceConfig atAddress7() {
        DeviceConfig config;
        config.address = 7;
        return config;
    }
};

// The refresh frame the tests use: it sets the scrolling caption to the bytes A3C1A3C2A3C3 (ＡＢＣ)
// and replaces any earlier text.
constexpr const char* kRefreshAbc =
    "5A5B0722000000"
    "000006"
    "A3C1A3C2A3C365";
// The static caption ＡＢ with font 0, line spacing 5, x 5, y 150, background 6, brightness 0 and no
// boot flag, as StaticCaptionKeepsItsParameters reads back.
constexpr const char* kStaticAb =
    "5A5B07230000050005009606000400000094"
    "A3C1A3C203";

// An append adds its bytes after those already there, and the JSON gives both the decoded text and
// the raw bytes in upper-case hex.
TEST(CaptionCommands, RefreshThenAppendScrollsTheWholeText) {
    CaptionDevice device;
    device.send(kRefreshAbc);
    // Append 中文 in the small font.
    device.send(
        "5A5B0722000101"
        "010004"
        "D6D0CEC409");

    const QJsonObject caption = device.json(0)["shows"].toObject()["scrolling_caption"].toObject();
    EXPECT_EQ(caption["text"].toString(), QString::fromUtf8("ＡＢＣ中文"));
    EXPECT_EQ(caption["bytes"].toString(), "A3C1A3C2A3C3D6D0CEC4");
    EXPECT_EQ(caption["last_send"].toString(), "append");
    EXPECT_EQ(caption["font_size"].toString(), "small");

    device.send(kRefreshAbc);
    // A second refresh drops the appended bytes and leaves only those of ＡＢＣ.
    EXPECT_EQ(device.state().scrollingCaption->bytes, Hex("A3C1A3C2A3C3")) << "refresh replaces";
}

// The name becomes the test name suffix, bytes is the whole hex stream, and reason is the exact
// note the refusing device must give.
struct WrongCheckCase {
    const char* name;
    const char* bytes;
    const char* reason;
};

// Lets gtest print the hex stream in failure messages instead of the struct's raw bytes.
void PrintTo(const WrongCheckCase& c, std::ostream* out) {
    *out << c.bytes;
}

class WrongCheck : public ::testing::TestWithParam<WrongCheckCase> {};

// The device first holds a scrolling and a static caption, so "changes nothing" is checked against
// state that a wrong frame could actually disturb.
TEST_P(WrongCheck, IsIgnoredWithItsReasonAndChangesNothing) {
    const WrongCheckCase& c = GetParam();
    CaptionDevice device;
    device.send(kRefreshAbc);
    device.send(kStaticAb);
    const QJsonObject before = device.json(0);

    const QList<BusReport> reports = device.send(c.bytes);
    ASSERT_FALSE(reports.isEmpty());
    // The refusal is on the unit whose check is wrong; later blocks go to nobody.
    bool refused = false;
    // Any refusal counts, but every refusal found must carry the case's own note.
    for (const BusReport& report : reports) {
        for (const DeviceResult& result : report.devices) {
            if (!result.accepted) {
                EXPECT_EQ(result.note, QString::fromLatin1(c.reason));
                refused = true;
            }
        }
    }
    EXPECT_TRUE(refused);
    const QJsonObject after = device.json(0);
    // Only these three keys are compared; other parts of the JSON are free to differ.
    for (const char* key : {"shows", "boot_caption", "stored_static_caption"}) {
        EXPECT_EQ(after[key], before[key]) << key;
    }
}

// Each stream differs from a frame that is accepted elsewhere by a single check byte; for example,
// ScrollHeader matches kRefreshAbc except for a header byte of 00 instead of 01, and StaticHeader
// ends its header with 95 where kStaticAb has 94.
INSTANTIATE_TEST_SUITE_P(Captions, WrongCheck,
                         ::testing::Values(WrongCheckCase{"ScrollHeader",
                                                          "5A5B0722000100"
                                                          "000006"
                                                          "A3C1A3C2A3C365",
                                                          "header check 0x01 expected, got 0x00"},
                                           WrongCheckCase{"ScrollText",
                                                          "5A5B0722000000"
                                                          "000004"
                                                          "D6D0CEC40D",
                                                          "caption check 0x08 expected, got 0x0D"},
                                           WrongCheckCase{"BootHeader",
                                                          "5A5BFF800000000A00010C"
                                                          "FE000006A3C1A3C2A3C39B",
                                                          "header check 0x0B expected, got 0x0C"},
                                           WrongCheckCase{"BootPayload",
                                                          "5A5BFF800000000A00010B"
                                                          "FE000006A3C1A3C2A3C39C",
                                                          "payload check 0x9B expected, got 0x9C"},
                                           WrongCheckCase{"StaticHeader",
                                                          "5A5B07230000050005009606000400000095"
                                                          "A3C1A3C203",
                                                          "header check 0x94 expected, got 0x95"},
                                           WrongCheckCase{"StaticText",
                                                          "5A5B07230000050005009606000400000094"
                                                          "A3C1A3C204",
                                                          "caption check 0x03 expected, got 0x04"}),
                         [](const ::testing::TestParamInfo<WrongCheckCase>& info) {
                             // The param name is used as the test name, so each name must be
                             // unique and a valid identifier.
                             return std::string(info.param.name);
                         });

// The boot caption is kept apart from what is on show: after a later refresh replaces the
// scrolling text, the restart brings back the boot bytes with lastSend "boot".
TEST(CaptionCommands, BootCaptionIsStoredShownAndBackAfterRestart) {
    CaptionDevice device;
    device.send(
        "5A5BFF800000000A00010B"
        "FE000006A3C1A3C2A3C39B");
    const QJsonObject boot = device.json(0)["boot_caption"].toObject();
    EXPECT_EQ(boot["text"].toString(), QString::fromUtf8("ＡＢＣ"));
    EXPECT_EQ(boot["font"].toInt(), 0);

    device.send(
        "5A5B0722000000"
        "000002"
        "D6D004");  // refresh 中
    EXPECT_EQ(device.state().scrollingCaption->bytes, Hex("D6D0"));
    device.send("5A5BFFE5");  // restart
    EXPECT_EQ(device.state().scrollingCaption->bytes, Hex("A3C1A3C2A3C3"));
    EXPECT_EQ(device.state().scrollingCaption->lastSend, "boot");
}

// The first frame has no boot flag, so nothing is stored; the second, at 2000 ms with a 30 s time,
// shows until 2000 + 30000 = 32000 and is also stored as the boot static caption.
TEST(CaptionCommands, StaticCaptionKeepsItsParameters) {
    CaptionDevice device;
    device.send(kStaticAb);
    QJsonObject caption = device.json(0)["shows"].toObject()["static_caption"].toObject();
    EXPECT_EQ(caption["text"].toString(), QString::fromUtf8("ＡＢ"));
    EXPECT_EQ(caption["font"].toInt(), 0);
    EXPECT_EQ(caption["line_spacing"].toInt(), 5);
    EXPECT_EQ(caption["x"].toInt(), 5);
    EXPECT_EQ(caption["y"].toInt(), 150);
    EXPECT_EQ(caption["background"].toInt(), 6);
    EXPECT_EQ(caption["brightness"].toInt(), 0);
    EXPECT_EQ(caption["boot"].toInt(), 0);
    EXPECT_TRUE(device.json(0)["stored_static_caption"].isNull());

    // Lines A and B, small font, brightness 1, boot flag, 30 seconds.
    device.send(
        "5A5B07230001050005009626000501001EAB"
        "A3C1FFA3C2FC",
        2000);
    caption = device.json(2000)["shows"].toObject()["static_caption"].toObject();
    EXPECT_EQ(caption["text"].toString(), QString::fromUtf8("Ａ\nＢ"));
    EXPECT_EQ(caption["font_size"].toString(), "small");
    EXPECT_EQ(caption["brightness"].toInt(), 1);
    EXPECT_EQ(caption["boot"].toInt(), 1);
    EXPECT_EQ(caption["display_time"].toObject()["ends_ms"].toInteger(), 32000);
    EXPECT_EQ(device.json(2000)["stored_static_caption"].toObject()["text"], caption["text"]);

    // The boot caption's 30 seconds run again from a restart.
    EXPECT_EQ(device.advanceTo(32000), QStringList{"static caption"});
    device.send("5A5BFFE5", 40000);
    EXPECT_EQ(device.state().staticCaption->displayTime.endsMs, 70000);
}

// A 30 s display time sent at 1000 ms ends at 31000, so at 11000 there are 20000 ms left; the
// caption is still shown at 30999 and removed at exactly 31000.
TEST(CaptionCommands, DisplayTimeEndsTheCaptionOnTheClock) {
    CaptionDevice device;
    device.send(kRefreshAbc, 0);
    device.send("5A5B072400001E01", 1000);  // 30 s, scrolling
    const QJsonObject time = device.json(11000)["shows"]
                                 .toObject()["scrolling_caption"]
                                 .toObject()["display_time"]
                                 .toObject();
    EXPECT_EQ(time["seconds"].toInt(), 30);
    EXPECT_EQ(time["ends_ms"].toInteger(), 31000);
    EXPECT_EQ(time["left_ms"].toInteger(), 20000);

    EXPECT_TRUE(device.advanceTo(30999).isEmpty());
    EXPECT_EQ(device.advanceTo(31000), QStringList{"scrolling caption"});
    EXPECT_FALSE(device.state().scrollingCaption.has_value());

    // K = 0 times the static caption; t = 0 lifts the limit again.
    device.send(kStaticAb, 40000);
    device.send(
        "5A5B0724000005"
        "00",
        40000);
    // 5 s counted from the frame at 40000 ends at 45000.
    EXPECT_EQ(device.state().staticCaption->displayTime.endsMs, 45000);
    device.send(
        "5A5B0724000000"
        "00",
        41000);
    // With the limit lifted at 41000, passing 45000 ends nothing and the static caption stays.
    EXPECT_TRUE(device.advanceTo(100000).isEmpty());
    EXPECT_TRUE(device.state().staticCaption.has_value());
}

}  // namespace
}  // namespace zimu::sim
