#include <QByteArray>

#include <gtest/gtest.h>

#include "protocol/frames.h"
#include "protocol/picture_frames.h"
#include "protocol/setup_frames.h"
#include "protocol/target_frames.h"

namespace {

struct FrameCase {
    const char* name;
    QByteArray (*build)();
    const char* hex;
};

QByteArray changeBaudTo9600() {
    return zimu::setBaudRateFrame(3);
}
QByteArray changeBaudTo1200() {
    return zimu::setBaudRateFrame(0);
}
QByteArray changeBaudTo115200() {
    return zimu::setBaudRateFrame(7);
}
QByteArray factoryBaudTo19200() {
    return zimu::factoryOptionsBaudRateFrame(4);
}
QByteArray factoryBaudTo115200() {
    return zimu::factoryOptionsBaudRateFrame(7);
}
QByteArray writeAddress0() {
    return zimu::writeAddressFrame(0);
}
QByteArray writeAddress10() {
    return zimu::writeAddressFrame(10);
}
QByteArray writeAddress254() {
    return zimu::writeAddressFrame(254);
}

const FrameCase kSetupFrames[] = {
    {"set baud 9600, main window", changeBaudTo9600, "5A5BFF179903"},
    {"set baud 1200, main window", changeBaudTo1200, "5A5BFF179900"},
    {"set baud 115200, main window", changeBaudTo115200, "5A5BFF179907"},
    {"set baud 19200, factory options", factoryBaudTo19200, "5A5BFF177704"},
    {"set baud 115200, factory options", factoryBaudTo115200, "5A5BFF177707"},
    {"read address", zimu::readAddressFrame, "5A5BFF120000"},
    {"read version", zimu::readVersionFrame, "5A5BFF100102"},
    {"write address 0", writeAddress0, "5A5BFF110000"},
    {"write address 10", writeAddress10, "5A5BFF11000A"},
    {"write address 254", writeAddress254, "5A5BFF1100FE"},
    {"factory reset", zimu::factoryResetFrame, "5A5BFF150600"},
    {"restart", zimu::restartFrame, "5A5BFFE5"},
};

TEST(SetupFrames, EveryFrameHasItsExactBytes) {
    for (const FrameCase& c : kSetupFrames) {
        EXPECT_EQ(c.build().toHex().toUpper(), QByteArray(c.hex)) << c.name;
    }
}

TEST(SetupFrames, FrameStartIsHeaderAddressCommand) {
    EXPECT_EQ(zimu::frameStart(7, 0xD2), QByteArray::fromHex("5A5B07D2"));
    EXPECT_EQ(zimu::frameStart(0xFF, 0x16), QByteArray::fromHex("5A5BFF16"));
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
    EXPECT_EQ(zimu::kAck, 0x88);
    EXPECT_EQ(zimu::kFontBlockAck, 0x55);
}

// Each parser takes exactly the reply it awaits: one byte of the right value.
TEST(ReplyParsers, AcceptOnlyTheirOneByteAnswer) {
    const QByteArray none;
    EXPECT_TRUE(zimu::isAck(QByteArray::fromHex("88")));
    for (const QByteArray& other : {QByteArray::fromHex("55"), QByteArray::fromHex("8888"), none}) {
        EXPECT_FALSE(zimu::isAck(other)) << other.toHex().toStdString();
    }
    EXPECT_TRUE(zimu::isDelivered(QByteArray::fromHex("00")));
    EXPECT_FALSE(zimu::isDelivered(QByteArray::fromHex("05")));
    EXPECT_FALSE(zimu::isDelivered(none));
    EXPECT_TRUE(zimu::answersScan(QByteArray::fromHex("C8"), 200));
    EXPECT_FALSE(zimu::answersScan(QByteArray::fromHex("C7"), 200));
    EXPECT_EQ(zimu::addressFromReply(QByteArray::fromHex("FE")), 254);
    EXPECT_EQ(zimu::versionFromReply(QByteArray::fromHex("0A")), QStringLiteral("0A"));

    zimu::DotMatrix dots;
    dots.check = 0x3C;
    EXPECT_TRUE(zimu::isPictureEcho(QByteArray::fromHex("3C"), dots));
    EXPECT_FALSE(zimu::isPictureEcho(QByteArray::fromHex("3D"), dots));
    EXPECT_FALSE(zimu::isPictureEcho(none, dots));
}

}  // namespace
