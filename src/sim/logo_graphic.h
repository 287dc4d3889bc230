#pragma once

#include <QJsonObject>

#include <optional>

#include "sim/caption_state.h"
#include "sim/static_graphic.h"

namespace zimu::sim {

// The logo or QR picture a 0x89 download put on the device, with its rhythm: every
// N seconds the picture shows for M seconds (hidden N, shown M, starting shown),
// on the simulator's clock. Without a rhythm (N or M is 0) it shows all the time.
// A display time above 0 takes it off when it runs out.
struct LogoGraphic {
    StaticGraphic picture;    // dots, size, place, look (byte 11), static mode, boot flag
    int intervalSeconds = 0;  // "隔" N "秒显示"
    int showSeconds = 0;      // M "秒二维码"
    qint64 startMs = 0;       // when the rhythm began (arrival, or the last restart)
    DisplayTime displayTime;
    bool shownBefore = true;  // visibility at the last clock step, to report changes

    bool hasRhythm() const { return intervalSeconds > 0 && showSeconds > 0; }
    bool visibleAt(qint64 nowMs) const;
    // When the rhythm next shows or hides the picture, if it has one.
    std::optional<qint64> nextChangeMs(qint64 nowMs) const;
    // The rhythm and the display time start again at nowMs.
    void startAt(qint64 nowMs);

    QJsonObject toJson(qint64 nowMs) const;
};

}  // namespace zimu::sim
