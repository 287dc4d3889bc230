/*
 * Turns the on-screen graphic into the 12-byte answer to the parameter read and into JSON, and
 * lists overlay character codes as JSON.
 */
#include "sim/osd_graphic.h"

#include <QJsonArray>

namespace zimu::sim {

namespace {

// Big-endian: the high byte first, then the low byte. Only the low 16 bits of value are kept.
void AppendWord(QByteArray& bytes, int value) {
    bytes.append(static_cast<char>((value >> 8) & 0xFF));
    bytes.append(static_cast<char>(value & 0xFF));
}

}  // namespace

QByteArray OsdGraphic::parameterAnswer() const {
    QByteArray answer;
    answer.append(static_cast<char>(style));
    AppendWord(answer, x);
    AppendWord(answer, y);
    // Boxes (style 0-20) send their half width, sectors (32 and up) their angle, and circles
    // (21-31) zero. For example, style 25 gives 0 here and its radius in the next word.
    AppendWord(answer, style <= 20 ? halfWidth : style >= 32 ? angleHalves : 0);
    AppendWord(answer, style <= 20 ? halfHeight : radius);
    // Only the black setting, 6, sets this flag. Brightness 0-5 all send 0.
    answer.append(static_cast<char>(brightness == 6 ? 1 : 0));
    answer.append(static_cast<char>(dataOverlay ? 1 : 0));
    // A trailing zero byte makes up the 12: 1 + 4 × 2 + 3.
    answer.append('\0');
    return answer;
}

QJsonObject OsdGraphic::toJson() const {
    return QJsonObject{
        {QStringLiteral("style"), style},
        {QStringLiteral("x"), x},
        {QStringLiteral("y"), y},
        {QStringLiteral("half_width"), halfWidth},
        {QStringLiteral("half_height"), halfHeight},
        {QStringLiteral("radius"), radius},
        {QStringLiteral("angle_halves"), angleHalves},
        {QStringLiteral("brightness"), brightness},
        {QStringLiteral("data_overlay"), dataOverlay},
        {QStringLiteral("osd_shown"), osdShown},
    };
}

QJsonObject OverlayCharacters::toJson() const {
    QJsonArray list;
    for (const int code : codes) {
        list.append(code);
    }
    return QJsonObject{{QStringLiteral("position"), position}, {QStringLiteral("codes"), list}};
}

}  // namespace zimu::sim
