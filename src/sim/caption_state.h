#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace zimu::sim {

// How long a caption stays on screen, on the simulator's clock (ms since start).
struct DisplayTime {
    int seconds = 0;               // 0: no limit
    std::optional<qint64> endsMs;  // set when seconds > 0

    static DisplayTime startingAt(int seconds, qint64 nowMs);
    bool endedBy(qint64 nowMs) const { return endsMs && nowMs >= *endsMs; }
    // {"seconds", "ends_ms", "left_ms"}; the last two null without a limit.
    QJsonObject toJson(qint64 nowMs) const;

    bool operator==(const DisplayTime&) const = default;
};

// The scrolling caption in a built-in font (0x22, or 0x80 for the boot caption).
struct ScrollingCaption {
    quint8 font = 0;   // 0 large, 1 small
    QByteArray bytes;  // the whole caption: a refresh and everything appended since
    QString lastSend;  // "refresh", "append" or "boot"
    DisplayTime displayTime;

    QJsonObject toJson(qint64 nowMs) const;
};

// The static caption in a built-in font (0x23) with its layout parameters.
struct StaticCaption {
    quint8 font = 0;  // 0 large (48 x 48 dots), 1 small (32 x 32)
    int lineSpacing = 0;
    int x = 0;
    int y = 0;
    quint8 look = 0;      // background + 32 x brightness
    quint8 bootFlag = 0;  // 1: also the boot static caption
    DisplayTime displayTime;
    QByteArray bytes;  // FF ends a line

    int dotSize() const { return font == 1 ? 32 : 48; }
    // The drawn size: width in bytes of 8 dots, height in scan lines.
    int widthBytes() const;
    int heightLines() const;
    QJsonObject toJson(qint64 nowMs) const;
};

}  // namespace zimu::sim
