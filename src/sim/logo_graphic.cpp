/*
 * Works out from the simulator clock alone whether a logo with a rhythm is showing, and when that
 * will change.
 */
#include "sim/logo_graphic.h"

#include <algorithm>

namespace zimu::sim {

namespace {

qint64 CycleMs(const LogoGraphic& logo) {
    return (static_cast<qint64>(logo.intervalSeconds) + logo.showSeconds) * 1000;
}

}  // namespace

bool LogoGraphic::visibleAt(qint64 nowMs) const {
    if (!hasRhythm()) {
        return true;
    }
    // Each cycle shows the picture for M seconds, then hides it for N. With N = 10 and M = 5 the
    // cycle is 15000 ms, and 17000 ms after startMs the phase is 2000, so it is shown. A time
    // before startMs counts as the start.
    const qint64 phase = std::max<qint64>(0, nowMs - startMs) % CycleMs(*this);
    return phase < static_cast<qint64>(showSeconds) * 1000;
}

std::optional<qint64> LogoGraphic::nextChangeMs(qint64 nowMs) const {
    if (!hasRhythm()) {
        return std::nullopt;
    }
    const qint64 elapsed = std::max<qint64>(0, nowMs - startMs);
    const qint64 cycleStart = nowMs - elapsed % CycleMs(*this);
    const qint64 hideAt = cycleStart + static_cast<qint64>(showSeconds) * 1000;
    // While shown, it hides at hideAt; while hidden, it shows at the next cycle start. At 7000 ms
    // into the N = 10, M = 5 cycle, hideAt has passed and the change comes 8000 ms later.
    return nowMs < hideAt ? hideAt : cycleStart + CycleMs(*this);
}

void LogoGraphic::startAt(qint64 nowMs) {
    startMs = nowMs;
    displayTime = DisplayTime::startingAt(displayTime.seconds, nowMs);
    // A restarted rhythm begins in its shown phase, so the last reported visibility is set to
    // match.
    shownBefore = true;
}

QJsonObject LogoGraphic::toJson(qint64 nowMs) const {
    QJsonObject json = picture.toJson();
    json.remove(QStringLiteral("appearance"));
    json.insert(QStringLiteral("look"), picture.appearance);
    // Byte 11 holds both values: background is the low five bits and brightness the rest, so 70
    // gives background 6 and brightness 2.
    json.insert(QStringLiteral("background"), picture.appearance % 32);
    json.insert(QStringLiteral("brightness"), picture.appearance / 32);
    json.insert(QStringLiteral("display_time"), displayTime.toJson(nowMs));
    json.insert(QStringLiteral("every_s"), intervalSeconds);
    json.insert(QStringLiteral("show_s"), showSeconds);
    json.insert(QStringLiteral("visible"), visibleAt(nowMs));
    const std::optional<qint64> next = nextChangeMs(nowMs);
    json.insert(QStringLiteral("next_change_ms"), next ? QJsonValue(*next) : QJsonValue());
    return json;
}

}  // namespace zimu::sim
