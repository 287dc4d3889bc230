#pragma once

#include <QString>

#include <optional>

#include "fields/field_check.h"

namespace zimu {

// A decimal number as the fields take it: optional sign, digits, optional fraction.
std::optional<double> ParseFieldNumber(const QString& text);

// The checks run on every change of a field. A refused text comes back with its
// message (title "错误", error icon) and the field's new text; an empty text is
// always accepted. These are no BoundedBox: their limits take the typed number
// itself (860.4 is above 860), or an area or a range around 0.
FieldCheck CheckDotSize(const QString& text);           // "字符点阵" Text12
FieldCheck CheckHeightLimit(const QString& text);       // "图片限制高度" Text5
FieldCheck CheckHorizontalOffset(const QString& text);  // "水平偏移" Text22
FieldCheck CheckVerticalPosition(const QString& text);  // "垂直位移" Text9
FieldCheck CheckGrayAdjust(const QString& text);        // "灰度调整" Text23

// A field's value at the moment an operation uses it: the whole number (a
// fraction is rounded), or the message that stops the operation. The checks
// above let empty, partial and negative entries stand; these refuse them.
FieldValue DotSizeForUse(const QString& text);           // 1 ... 514
FieldValue HeightLimitForUse(const QString& text);       // 1 ... 550
FieldValue HorizontalOffsetForUse(const QString& text);  // 0 ... 860
FieldValue VerticalPositionForUse(const QString& text);  // 0 ... 620
// Empty, "+" and "-" count as 0 (the operation then shows "0" in the field).
FieldValue GrayAdjustForUse(const QString& text);  // -650 ... 650

// A box that takes whole numbers 0 ... maxValue, its limits compared with the
// rounded number: the message for a number above the maximum, the texts the box
// is reset to, and the messages for no number and (when sending) one below 0.
struct BoundedBox {
    int maxValue;
    QString tooLarge;
    QString resetWhenNotANumber;
    QString resetWhenTooLarge;
    QString notANumber = QStringLiteral("输入应为数字");
    QString belowZero = {};  // empty: tooLarge
};
// On every change: empty and negative entries stand; a text that is no number or
// a number above the maximum is refused and the box reset.
FieldCheck CheckBoundedBox(const BoundedBox& box, const QString& text);
// When an operation uses it: the rounded number, or the box's message for no
// number, one above the maximum or one below 0.
FieldValue BoundedBoxForUse(const BoundedBox& box, const QString& text);

}  // namespace zimu
