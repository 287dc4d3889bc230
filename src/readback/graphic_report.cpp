/*
 * Formats parsed graphic parameters as report lines separated by CR LF.
 */
#include "readback/graphic_report.h"

#include <QStringList>

namespace zimu {

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

// The angle comes in half units: 91 reads 45.5, 90 reads 45.
QString AngleText(int halfUnits) {
    const QString whole = QString::number(halfUnits / 2);
    return halfUnits % 2 == 0 ? whole : whole + QStringLiteral(".5");
}

QStringList GeometryLines(const GraphicParams& p) {
    // Styles above 34 give no geometry lines; the report then opens with an empty line, because
    // the empty join is followed by a line break.
    if (p.style > 34) {
        return {};
    }
    QStringList lines{QStringLiteral("样式：") + QString::number(p.style),
                      QStringLiteral("水平：") + QString::number(p.horizontal),
                      QStringLiteral("垂直：") + QString::number(p.vertical)};
    if (p.style <= 20) {
        lines << QStringLiteral("半宽：") + QString::number(p.widthOrAngle)
              << QStringLiteral("半高：") + QString::number(p.heightOrRadius);
    } else if (p.style <= 31) {
        lines << QStringLiteral("半径：") + QString::number(p.heightOrRadius);
    } else {
        // Styles 32-34 read widthOrAngle as an angle in half units.
        lines << QStringLiteral("角度：") + AngleText(p.widthOrAngle)
              << QStringLiteral("半径：") + QString::number(p.heightOrRadius);
    }
    return lines;
}

}  // namespace

QString GraphicParamsReport(const GraphicParams& params) {
    // Colour and overlay each come from one flag, so these two lines are always present.
    return GeometryLines(params).join(kLineBreak) + kLineBreak +
           (params.black ? QStringLiteral("颜色：黑色") : QStringLiteral("颜色：白色")) +
           kLineBreak +
           (params.dataOverlay ? QStringLiteral("叠加数据：开") : QStringLiteral("叠加数据：关"));
}

}  // namespace zimu
