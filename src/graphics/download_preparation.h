#pragma once

#include <QSize>
#include <QString>

#include <optional>

#include "fields/download_fields.h"
#include "fields/field_check.h"
#include "graphics/caption_picture.h"
#include "graphics/drawing_surface.h"
#include "graphics/fit_picture.h"
#include "protocol/dot_matrix.h"

namespace zimu {

// "图片下载" up to the packed dots: the surface is cleared, the file fitted (width cap 1024),
// the size line made, the limits checked, the surface packed (stretched to a
// multiple of 16). Targets, header and port come after this.
struct PreparedPicture {
    FitOutcome outcome = FitOutcome::NoPicture;
    QString sizeLine;  // `Label37`, once a picture was fitted
    std::optional<Refusal> refusal;
    DotMatrix dots;  // only when there is no refusal
};
PreparedPicture PreparePicture(DrawingSurface& surface, const QString& path, const PictureFit& fit);

// Shown when the chosen file cannot be read as a picture (missing, empty, damaged):
// a blank surface is not sent in its place.
inline constexpr char16_t kUnreadablePicture[] = u"图片文件无法读取！";

// What the operator is told of a picture file that cannot be used: for one whose header
// declares a size beyond what is decoded, that size and the limits ("图片太大：16000×16000
// 像素，超过可读取的大小（每边最多 20000 像素，共最多 50000000 像素）！"); else kUnreadablePicture.
QString UnusablePictureText(const QString& path);

// "<< 字符下载" up to the packed dots: the caption drawn with the glyph settings,
// the limits checked, the surface packed without rounding (every pixel that is
// not pure white is ink).
struct PreparedCharacters {
    QSize size;
    std::optional<Refusal> refusal;
    DotMatrix dots;  // only when there is no refusal
};
PreparedCharacters PrepareCharacters(DrawingSurface& surface, const GlyphSettings& settings,
                                     const QString& text);

}  // namespace zimu
