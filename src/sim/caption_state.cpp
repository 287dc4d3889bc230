/*
 * Turns the simulator's caption state into JSON snapshots and works out how large a static caption
 * is drawn. DisplayTime fixes an end time when a caption starts, then reports the time left
 * against a later clock reading. Both caption structs embed a DisplayTime and pass the same nowMs
 * down to it. The text, hex and length fields are derived from the stored bytes on each call, so a
 * snapshot always matches the caption bytes.
 */
#include "sim/caption_state.h"

#include <algorithm>

#include "sim/caption_text.h"
#include "sim/frame.h"

namespace zimu::sim {

namespace {

// Any font value other than 1 is reported as large, the same split dotSize uses for 32 versus 48
// dots.
QString FontSize(quint8 font) {
    return font == 1 ? QStringLiteral("small") : QStringLiteral("large");
}

}  // namespace

DisplayTime DisplayTime::startingAt(int seconds, qint64 nowMs) {
    DisplayTime time;
    time.seconds = seconds;
    // Zero or negative seconds leave endsMs empty, so endedBy never fires and toJson writes nulls;
    // 5 s started at nowMs 2000 ends at 7000.
    if (seconds > 0) {
        time.endsMs = nowMs + static_cast<qint64>(seconds) * 1000;
    }
    return time;
}

QJsonObject DisplayTime::toJson(qint64 nowMs) const {
    return QJsonObject{
        {QStringLiteral("seconds"), seconds},
        {QStringLiteral("ends_ms"), endsMs ? QJsonValue(*endsMs) : QJsonValue()},
        {QStringLiteral("left_ms"),
         endsMs ? QJsonValue(std::max<qint64>(0, *endsMs - nowMs)) : QJsonValue()},
    };
}

QJsonObject ScrollingCaption::toJson(qint64 nowMs) const {
    return QJsonObject{
        {QStringLiteral("font"), font},
        {QStringLiteral("font_size"), FontSize(font)},
        {QStringLiteral("text"), CaptionText(bytes)},
        {QStringLiteral("bytes"), HexText(bytes)},
        {QStringLiteral("length"), bytes.size()},
        {QStringLiteral("last_send"), lastSend},
        {QStringLiteral("display_time"), displayTime.toJson(nowMs)},
    };
}

int StaticCaption::widthBytes() const {
    // longestLine counts characters, each dotSize dots wide, at 8 dots per byte: 3 large
    // characters give 3 * 48 / 8 = 18 bytes.
    return CaptionLayoutOf(bytes).longestLine * dotSize() / 8;
}

int StaticCaption::heightLines() const {
    const int lines = CaptionLayoutOf(bytes).lines;
    // Spacing falls only between lines: 2 small lines with spacing 4 give 2 * 32 + 1 * 4 = 68 scan
    // lines. The layout counts at least one line, even for empty bytes.
    return lines * dotSize() + (lines - 1) * lineSpacing;
}

// background is the low three bits and brightness the bits above bit 4: look 0x43 gives background
// 3 and brightness 2.
QJsonObject StaticCaption::toJson(qint64 nowMs) const {
    return QJsonObject{
        {QStringLiteral("font"), font},
        {QStringLiteral("font_size"), FontSize(font)},
        {QStringLiteral("dot_size"), dotSize()},
        {QStringLiteral("line_spacing"), lineSpacing},
        {QStringLiteral("x"), x},
        {QStringLiteral("y"), y},
        {QStringLiteral("look"), look},
        {QStringLiteral("background"), look & 0x07},
        {QStringLiteral("brightness"), look >> 5},
        {QStringLiteral("boot"), bootFlag},
        {QStringLiteral("display_time"), displayTime.toJson(nowMs)},
        {QStringLiteral("text"), CaptionText(bytes)},
        {QStringLiteral("bytes"), HexText(bytes)},
        {QStringLiteral("length"), bytes.size()},
    };
}

}  // namespace zimu::sim
