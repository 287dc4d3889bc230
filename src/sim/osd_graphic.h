#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>

#include <optional>

namespace zimu::sim {

// The device's on-screen graphic (OSD) as the keypad frames 0xE1-0xE4 leave it.
// Styles 0-20 are boxes (half width and height), 21-31 circles (radius), 32-34
// sectors (radius and an angle in half degrees).
struct OsdGraphic {
    int style = 0;
    int x = 360;  // centre, dots from the left
    int y = 288;  // centre, lines from the top
    int halfWidth = 100;
    int halfHeight = 60;
    int radius = 80;
    int angleHalves = 90;  // 45 degrees
    int brightness = 0;    // 0 "最亮描边" ... 5 "较暗不描边", 6 black
    bool dataOverlay = false;
    bool osdShown = true;

    // The 12 bytes the parameter read 0xE0 answers with.
    QByteArray parameterAnswer() const;
    QJsonObject toJson() const;

    bool operator==(const OsdGraphic&) const = default;
};

// What the character overlay test 0xE6 shows until 0xE7 clears it.
struct OverlayCharacters {
    int position = 0;
    QList<int> codes;

    QJsonObject toJson() const;
};

// The largest value a 16-bit field of the parameter answer carries.
inline constexpr int kMaxOsdValue = 32767;

}  // namespace zimu::sim
