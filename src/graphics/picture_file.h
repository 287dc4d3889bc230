#pragma once

#include <QString>
#include <QStringList>

namespace zimu {

class Operator;

// The one filter of the picture dialog, "图片文件 (…)": BMP, GIF, JPEG (".jpg" and
// ".jpeg"), ICO and PNG.
QStringList PictureFileFilters();

// Asks the operator for a picture file; the full path, or "" on cancel.
QString ChoosePictureFile(Operator& op, const QString& startFolder = QString());

}  // namespace zimu
