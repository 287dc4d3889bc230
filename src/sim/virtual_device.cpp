/*
 * Holds one simulated device's settings and screen contents and turns them into JSON. A
 * VirtualDevice starts from its DeviceConfig, changes its DeviceState through restart,
 * factoryReset and advanceClock, and reports it through toJson. Display times run on the device's
 * own clockMs_. advanceClock moves that clock forward, and nextDeadline reads it to say when the
 * next change falls due. Logo rhythm and boot static captions are restarted against that same
 * clock.
 */
#include "sim/virtual_device.h"

#include <QJsonArray>

#include <algorithm>

#include "sim/frame.h"

namespace zimu::sim {

namespace {

// One byte as hex text through HexText, or JSON null when the fault is not set, so unset and zero
// stay distinct.
QJsonValue OptionalByte(const std::optional<quint8>& value) {
    return value ? QJsonValue(HexText(QByteArray(1, static_cast<char>(*value)))) : QJsonValue();
}

// The configured faults as JSON, so a report shows which misbehaviour the device was given.
QJsonObject FaultsJson(const DeviceFaults& faults) {
    QList<quint8> codes = faults.ignoredCommands.values();
    // A QSet has no fixed order; sorting keeps the "ignore" array the same from one report to the
    // next.
    std::sort(codes.begin(), codes.end());
    QJsonArray ignored;
    for (quint8 code : codes) {
        ignored.append(ByteName(code));
    }
    return QJsonObject{
        {QStringLiteral("silent"), faults.silent},
        {QStringLiteral("ignore"), ignored},
        {QStringLiteral("delay_ms"), faults.replyDelayMs},
        {QStringLiteral("wrong_reply"), OptionalByte(faults.wrongReply)},
        {QStringLiteral("delivery"), OptionalByte(faults.deliveryStatus)},
        {QStringLiteral("stop_after"),
         faults.stopAfterBytes ? QJsonValue(*faults.stopAfterBytes) : QJsonValue()},
    };
}

}  // namespace

// The device starts at its configured address and speed; every other state field keeps its
// default.
VirtualDevice::VirtualDevice(int id, DeviceConfig config) : id_(id), config_(std::move(config)) {
    state_.address = config_.address;
    state_.baud = config_.baud;
}

// Stored choices replace the shown ones field by field; a missing boot caption or stored picture
// leaves that layer empty.
void VirtualDevice::restart() {
    state_.restarts += 1;
    state_.displayMask = state_.savedDisplayMask;
    state_.scrollingSwitchedOn = true;
    state_.staticSwitchedOn = true;
    state_.logoSwitchedOn = true;
    state_.shownGraphic = state_.storedGraphic;
    state_.scrollingCaption = state_.bootCaption;
    state_.staticCaption = state_.storedStaticCaption;
    // Without a saved copy the on-screen graphic falls back to a default OsdGraphic.
    state_.osd = state_.savedOsd.value_or(OsdGraphic{});
    // The overlay characters are never brought back by a restart.
    state_.overlay.reset();
    // The logo stays; its rhythm and display time start again with the power.
    if (state_.logo) {
        // Uses the current device clock, so advanceClock should have run first for the restart to
        // count from the right time.
        state_.logo->startAt(clockMs_);
    }
    // A boot static caption with a display time shows for that long after power-on.
    if (state_.staticCaption) {
        state_.staticCaption->displayTime =
            DisplayTime::startingAt(state_.staticCaption->displayTime.seconds, clockMs_);
    }
}

// The clock never runs backwards: at clockMs_ 1000, a call with 500 keeps 1000 and ends nothing
// new.
QStringList VirtualDevice::advanceClock(qint64 nowMs) {
    clockMs_ = std::max(clockMs_, nowMs);
    QStringList ended;
    if (state_.scrollingCaption && state_.scrollingCaption->displayTime.endedBy(clockMs_)) {
        state_.scrollingCaption.reset();
        ended.append(QStringLiteral("scrolling caption"));
    }
    if (state_.staticCaption && state_.staticCaption->displayTime.endedBy(clockMs_)) {
        state_.staticCaption.reset();
        ended.append(QStringLiteral("static caption"));
    }
    // A logo whose display time ran out is removed without a "logo hidden" step; only a logo still
    // present reports its visibility.
    if (state_.logo && state_.logo->displayTime.endedBy(clockMs_)) {
        state_.logo.reset();
        ended.append(QStringLiteral("logo"));
    } else if (state_.logo) {
        const bool visible = state_.logo->visibleAt(clockMs_);
        // shownBefore holds the last visibility reported, so each rhythm step is returned once
        // even when calls come often.
        if (visible != state_.logo->shownBefore) {
            state_.logo->shownBefore = visible;
            ended.append(visible ? QStringLiteral("logo shown") : QStringLiteral("logo hidden"));
        }
    }
    return ended;
}

// The earliest moment among the captions' end times, the logo's end time and its next rhythm
// change; empty when none is set.
std::optional<qint64> VirtualDevice::nextDeadline() const {
    std::optional<qint64> next;
    for (const DisplayTime* time :
         {state_.scrollingCaption ? &state_.scrollingCaption->displayTime : nullptr,
          state_.staticCaption ? &state_.staticCaption->displayTime : nullptr}) {
        if (time && time->endsMs) {
            next = next ? std::min(*next, *time->endsMs) : *time->endsMs;
        }
    }
    if (state_.logo) {
        for (const std::optional<qint64>& at :
             {state_.logo->displayTime.endsMs, state_.logo->nextChangeMs(clockMs_)}) {
            if (at) {
                next = next ? std::min(*next, *at) : *at;
            }
        }
    }
    return next;
}

// Leaves clockMs_ alone, so display times started afterwards still run on the same clock.
void VirtualDevice::factoryReset() {
    const DeviceState before = state_;
    // Every field not copied back below returns to its DeviceState default, including all shown
    // captions, graphics and the logo.
    state_ = DeviceState{};
    state_.address = config_.address;
    state_.baud = config_.baud;
    // The counters describe the device's history, not its settings.
    state_.restarts = before.restarts;
    // Counters are carried over, and the reset itself adds one: a device reset twice reports 2.
    state_.factoryResets = before.factoryResets + 1;
    state_.baudChanges = before.baudChanges;
    state_.addressWrites = before.addressWrites;
    state_.pictureDownloads = before.pictureDownloads;
    state_.logoDownloads = before.logoDownloads;
    state_.framesAccepted = before.framesAccepted;
    state_.lastFrame = before.lastFrame;
    state_.bytesAnswered = before.bytesAnswered;
    // The downloaded font survives, as a flash image would.
    state_.font = before.font;
}

// JSON null when no overlay test is running.
QJsonValue VirtualDevice::overlayJson() const {
    if (!state_.overlay) {
        return QJsonValue();
    }
    QJsonObject json = state_.overlay->toJson();
    // With a downloaded library the characters are drawn from it, else from the
    // device's own font.
    json.insert(QStringLiteral("drawn_from"), state_.font.complete()
                                                  ? QStringLiteral("downloaded font library")
                                                  : QStringLiteral("built-in font"));
    return json;
}

QJsonObject VirtualDevice::toJson(qint64 nowMs) const {
    // Starts from the named shows and adds the live layers; insert replaces any entry of the same
    // name already in shows.
    QJsonObject shows = state_.shows;
    if (state_.shownGraphic) {
        shows.insert(QStringLiteral("static_graphic"), state_.shownGraphic->toJson());
    }
    if (state_.logo) {
        shows.insert(QStringLiteral("logo"), state_.logo->toJson(nowMs));
    }
    if (state_.scrollingCaption) {
        shows.insert(QStringLiteral("scrolling_caption"), state_.scrollingCaption->toJson(nowMs));
    }
    if (state_.staticCaption) {
        shows.insert(QStringLiteral("static_caption"), state_.staticCaption->toJson(nowMs));
    }
    // Address and baud show the current values, and startup_address and startup_baud those from
    // the config, so a change made by commands is visible beside its starting point.
    QJsonObject json{
        {QStringLiteral("id"), id_},
        {QStringLiteral("address"), state_.address},
        {QStringLiteral("baud"), state_.baud},
        {QStringLiteral("version"), HexText(QByteArray(1, static_cast<char>(config_.version)))},
        {QStringLiteral("startup_address"), config_.address},
        {QStringLiteral("startup_baud"), config_.baud},
        {QStringLiteral("restarts"), state_.restarts},
        {QStringLiteral("factory_resets"), state_.factoryResets},
        {QStringLiteral("baud_changes"), state_.baudChanges},
        {QStringLiteral("address_writes"), state_.addressWrites},
        {QStringLiteral("delivery"),
         HexText(QByteArray(1, static_cast<char>(state_.deliveryStatus)))},
        {QStringLiteral("frames_accepted"), state_.framesAccepted},
        {QStringLiteral("last_frame"), HexText(state_.lastFrame)},
        {QStringLiteral("last_command"),
         state_.lastFrame.size() > 3
             ? QJsonValue(ByteName(static_cast<quint8>(state_.lastFrame.at(3))))
             : QJsonValue()},
        {QStringLiteral("display_mask"), state_.displayMask},
        {QStringLiteral("saved_display_mask"), state_.savedDisplayMask},
        {QStringLiteral("function_switch"),
         state_.lastFunctionSwitch ? QJsonValue(*state_.lastFunctionSwitch) : QJsonValue()},
        {QStringLiteral("video_source"), state_.videoSource},
        {QStringLiteral("captions_on"), state_.captionsOn},
        {QStringLiteral("shows"), shows},
        {QStringLiteral("stored_graphic"),
         state_.storedGraphic ? QJsonValue(state_.storedGraphic->toJson()) : QJsonValue()},
        {QStringLiteral("picture_downloads"), state_.pictureDownloads},
        {QStringLiteral("logo_downloads"), state_.logoDownloads},
        {QStringLiteral("boot_caption"),
         state_.bootCaption ? QJsonValue(state_.bootCaption->toJson(nowMs)) : QJsonValue()},
        {QStringLiteral("stored_static_caption"),
         state_.storedStaticCaption ? QJsonValue(state_.storedStaticCaption->toJson(nowMs))
                                    : QJsonValue()},
        {QStringLiteral("osd"), state_.osd.toJson()},
        {QStringLiteral("saved_osd"),
         state_.savedOsd ? QJsonValue(state_.savedOsd->toJson()) : QJsonValue()},
        {QStringLiteral("overlay_characters"), overlayJson()},
        {QStringLiteral("font_library"), state_.font.toJson()},
        {QStringLiteral("faults"), FaultsJson(config_.faults)},
    };
    return json;
}

}  // namespace zimu::sim
