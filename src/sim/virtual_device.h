#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QStringList>

#include <optional>

#include "sim/caption_state.h"
#include "sim/font_store.h"
#include "sim/logo_graphic.h"
#include "sim/osd_graphic.h"
#include "sim/static_graphic.h"

namespace zimu::sim {

// Misbehaviour a device shows on request, so error paths can be exercised.
struct DeviceFaults {
    bool silent = false;                   // hears and acts, never answers
    QSet<quint8> ignoredCommands;          // these commands are not taken at all
    int replyDelayMs = 0;                  // answers this much later
    std::optional<quint8> wrongReply;      // every reply byte becomes this byte
    std::optional<quint8> deliveryStatus;  // the delivery query always answers this
    std::optional<qint64> stopAfterBytes;  // answers no more bytes than this in all
};

// How a device comes out of the box (and what a factory reset restores).
struct DeviceConfig {
    int address = 0;
    int baud = 115200;
    quint8 version = 0x12;
    DeviceFaults faults;
};

// What a device currently holds and shows.
struct DeviceState {
    int address = 0;
    int baud = 115200;

    int restarts = 0;
    int factoryResets = 0;
    int baudChanges = 0;
    int addressWrites = 0;

    quint8 deliveryStatus = 0x00;  // of the last frame addressed to it
    qint64 bytesAnswered = 0;      // what its answers put on the line so far
    qint64 framesAccepted = 0;
    QByteArray lastFrame;

    int displayMask = 7;  // bit 0 scrolling captions, bit 1 static pictures, bit 2 logo
    int savedDisplayMask = 7;
    std::optional<int> lastFunctionSwitch;
    // What the function switches turned off and on: scrolling (9 off; 10, 16 on), the
    // static caption (12 / 13) and the logo (14 / 15). A restart turns them on again.
    bool scrollingSwitchedOn = true;
    bool staticSwitchedOn = true;
    bool logoSwitchedOn = true;
    int videoSource = 0;
    bool captionsOn = true;

    // What later commands put on screen (captions, pictures, logo), by name.
    QJsonObject shows;

    // The picture of the last complete 0x88 download, and the one a restart brings back.
    std::optional<StaticGraphic> shownGraphic;
    std::optional<StaticGraphic> storedGraphic;
    int pictureDownloads = 0;

    // The logo or QR picture of the last complete 0x89 download, kept over restarts.
    std::optional<LogoGraphic> logo;
    int logoDownloads = 0;

    // The scrolling caption shown now, and the one it scrolls after power-on.
    std::optional<ScrollingCaption> scrollingCaption;
    std::optional<ScrollingCaption> bootCaption;
    // The static layer shows one thing: a static caption or the picture above.
    std::optional<StaticCaption> staticCaption;
    std::optional<StaticCaption> storedStaticCaption;

    // The on-screen graphic, the copy "保存" keeps (which a restart brings back),
    // and the characters of the overlay test.
    OsdGraphic osd;
    std::optional<OsdGraphic> savedOsd;
    std::optional<OverlayCharacters> overlay;
    // The bitmap font of the 0x91 download; the overlay characters are drawn from it.
    // It stays through restarts and factory resets, as a flash image does.
    FontStore font;
};

class VirtualDevice {
  public:
    VirtualDevice(int id, DeviceConfig config);

    int id() const { return id_; }
    const DeviceConfig& config() const { return config_; }
    DeviceState& state() { return state_; }
    const DeviceState& state() const { return state_; }

    // Power cycle: stored settings stay, unsaved display choices fall back to the saved
    // ones, and the boot captions and stored picture come back.
    void restart();
    // Back to the start-up address and speed, everything shown cleared.
    void factoryReset();

    // The device's clock (ms on the simulator's clock), which display times run on.
    qint64 clockMs() const { return clockMs_; }
    // Moves the clock on to nowMs and takes off what has run out of display time;
    // returns what ended ("scrolling caption", "static caption", "logo") and the
    // logo's rhythm steps ("logo hidden", "logo shown").
    QStringList advanceClock(qint64 nowMs);
    // When the next display time runs out, if one runs.
    std::optional<qint64> nextDeadline() const;

    QJsonObject toJson(qint64 nowMs) const;

  private:
    QJsonValue overlayJson() const;

  public:
  private:
    int id_;
    DeviceConfig config_;
    DeviceState state_;
    qint64 clockMs_ = 0;
};

}  // namespace zimu::sim
