/*
 * Pins the bytes of the setup frames and the parsing of the device's one-byte replies against
 * fixed values. A table of builders is called with no arguments, and each result's upper-case hex
 * is compared with the expected string; small wrappers bind the argument for builders that need
 * one. FrameStart is checked on its own as the header, address and command prefix that every frame
 * here begins with. The command catalogue constants and the two acknowledgement bytes are fixed to
 * their numeric codes. Each reply parser is shown to accept only a single byte of the value it
 * waits for.
 */
#include <QByteArray>

#include <gtest/gtest.h>

#include "protocol/frames.h"
#include "protocol/picture_frames.h"
#include "protocol/setup_frames.h"
#include "protocol/target_frames.h"

namespace {

// build is a plain function pointer, so it cannot carry an argument; that is why the wrappers
// below exist. name labels the failing case.
struct FrameCase {
    const char* name;
    QByteArray (*build)();
    const char* hex;
};

// The baud index is written unchanged as the last byte: 3 ends the frame with 03, 0 with 00 and 7
// with 07.
QByteArray ChangeBaudTo9600() {
    return zimu::SetBaudRateFrame(3);
}
QByteArray ChangeBaudTo1200() {
    return zimu::SetBaudRateFrame(0);
}
QByteArray ChangeBaudTo115200() {
    return zimu::SetBaudRateFrame(7);
}
// The index goes last here too, but this builder puts 77 after command 17 where SetBaudRateFrame
// puts 99.
QByteArray FactoryBaudTo19200() {
    return zimu::FactoryOptionsBaudRateFrame(4);
}
QByteArray FactoryBaudTo115200() {
    return zimu::FactoryOptionsBaudRateFrame(7);
}
// The address follows a zero byte at the end of the frame: 10 ends it with 000A, and 254 ends it
// with 00FE.
QByteArray WriteAddress0() {
    return zimu::WriteAddressFrame(0);
}
QByteArray WriteAddress10() {
    return zimu::WriteAddressFrame(10);
}
QByteArray WriteAddress254() {
    return zimu::WriteAddressFrame(254);
}

const FrameCase kSetupFrames[] = {
    {"set baud 9600, main window", ChangeBaudTo9600, "5A5BFF179903"},
    {"set baud 1200, main window", ChangeBaudTo1200, "5A5BFF179900"},
    {"set baud 115200, main window", ChangeBaudTo115200, "5A5BFF179907"},
    {"set baud 19200, factory options", FactoryBaudTo19200, "5A5BFF177704"},
    {"set baud 115200, factory options", FactoryBaudTo115200, "5A5BFF177707"},
    {"read address", zimu::ReadAddressFrame, "5A5BFF120000"},
    {"read version", zimu::ReadVersionFrame, "5A5BFF100102"},
    {"write address 0", WriteAddress0, "5A5BFF110000"},
    {"write address 10", WriteAddress10, "5A5BFF11000A"},
    {"write address 254", WriteAddress254, "5A5BFF1100FE"},
    {"factory reset", zimu::FactoryResetFrame, "5A5BFF150600"},
    {"restart", zimu::RestartFrame, "5A5BFFE5"},
};

// Comparing upper-case hex strings makes a failure print both frames byte by byte, with the case
// name alongside.
TEST(SetupFrames, EveryFrameHasItsExactBytes) {
    for (const FrameCase& c : kSetupFrames) {
        EXPECT_EQ(c.build().toHex().toUpper(), QByteArray(c.hex)) << c.name;
    }
}

// Byte 3 is the address and byte 4 is the command, after the fixed 5A5B: address 7 with command D2
// gives 5A5B07D2.
TEST(SetupFrames, FrameStartIsHeaderAddressCommand) {
    EXPECT_EQ(zimu::FrameStart(7, 0xD2), QByteArray::fromHex("5A5B07D2"));
    EXPECT_EQ(zimu::FrameStart(0xFF, 0x16), QByteArray::fromHex("5A5BFF16"));
}

// The catalogue codes that the setup frames and the later commands rely on.
TEST(CommandCatalogue, CodesAreTheDevicesCodes) {
    using namespace zimu::command;
    const std::pair<std::uint8_t, int> codes[] = {
        {kReadVersion, 0x10},
        {kWriteAddress, 0x11},
        {kReadAddress, 0x12},
        {kDisplayItems, 0x13},
        {kVideoSource, 0x14},
        {kRestartOrFactoryReset, 0x15},
        {kScanAddress, 0x16},
        {kSetBaudRate, 0x17},
        {kCaptionsOnOff, 0x19},
        {kScrollCaption, 0x22},
        {kStaticCaption, 0x23},
        {kCaptionDisplayTime, 0x24},
        {kBootScrollCaption, 0x80},
        {kReadStoredBlock, 0x84},
        {kPictureDownload, 0x88},
        {kLogoDownload, 0x89},
        {kStaticDisplayParams, 0x8B},
        {kReadStaticCaption, 0x90},
        {kFontBlockDownload, 0x91},
        {kDeliveryStatus, 0xD2},
        {kReadGraphicParams, 0xE0},
        {kMoveResizeStep, 0xE1},
        {kDisplayAttribute, 0xE2},
        {kGraphicStyle, 0xE3},
        {kSaveGraphicSettings, 0xE4},
        {kRestart, 0xE5},
        {kOverlayTest, 0xE6},
        {kClearCharacters, 0xE7},
        {kReadProductionGraphics, 0xE9},
    };
    for (const auto& [code, expected] : codes) {
        EXPECT_EQ(code, expected);
    }
    // kAck shares the value 0x88 with kPictureDownload, so a reply byte alone does not tell the
    // two apart.
    EXPECT_EQ(zimu::kAck, 0x88);
    EXPECT_EQ(zimu::kFontBlockAck, 0x55);
}

// Each parser takes exactly the reply it awaits: one byte of the right value.
TEST(ReplyParsers, AcceptOnlyTheirOneByteAnswer) {
    // The empty reply stands for no answer; every parser below must reject it.
    const QByteArray none;
    EXPECT_TRUE(zimu::IsAck(QByteArray::fromHex("88")));
    // Two 88 bytes fail as well, so IsAck checks the length and not just the first byte.
    for (const QByteArray& other : {QByteArray::fromHex("55"), QByteArray::fromHex("8888"), none}) {
        EXPECT_FALSE(zimu::IsAck(other)) << other.toHex().toStdString();
    }
    EXPECT_TRUE(zimu::IsDelivered(QByteArray::fromHex("00")));
    EXPECT_FALSE(zimu::IsDelivered(QByteArray::fromHex("05")));
    EXPECT_FALSE(zimu::IsDelivered(none));
    // The single reply byte must equal the address that was scanned: C8 is 200, and C7 is one
    // below it.
    EXPECT_TRUE(zimu::AnswersScan(QByteArray::fromHex("C8"), 200));
    EXPECT_FALSE(zimu::AnswersScan(QByteArray::fromHex("C7"), 200));
    // The reply byte is read as unsigned, FE → 254, while the version is shown as the byte's two
    // hex digits.
    EXPECT_EQ(zimu::AddressFromReply(QByteArray::fromHex("FE")), 254);
    EXPECT_EQ(zimu::VersionFromReply(QByteArray::fromHex("0A")), QStringLiteral("0A"));

    // A picture echo is right only if its one byte equals the check value stored in the DotMatrix
    // that was sent.
    zimu::DotMatrix dots;
    dots.check = 0x3C;
    EXPECT_TRUE(zimu::IsPictureEcho(QByteArray::fromHex("3C"), dots));
    EXPECT_FALSE(zimu::IsPictureEcho(QByteArray::fromHex("3D"), dots));
    EXPECT_FALSE(zimu::IsPictureEcho(none, dots));
}

}  // namespace
