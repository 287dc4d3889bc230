/*
 * Brings a picture file or a caption up to packed dots, or to the refusal to show instead.
 * PreparePicture clears the surface, fits the file, makes the size line, checks the picture
 * limits, and packs with widths rounded to 16 under the gray-adjusted threshold. PrepareCharacters
 * renders the caption, then packs without rounding under the character threshold. Neither touches
 * the port. On a refusal, dots stays default-constructed.
 */
#include "graphics/download_preparation.h"

#include "graphics/download_limits.h"
#include "graphics/ink_threshold.h"
#include "graphics/pack_dots.h"
#include "graphics/picture_decoder.h"

namespace zimu {

// OversizedPicture yields a size only for a file declaring one beyond what is decoded; every other
// failure gets the generic unreadable text.
QString UnusablePictureText(const QString& path) {
    const std::optional<QSize> oversized = OversizedPicture(path);
    if (!oversized) {
        return QString::fromUtf16(kUnreadablePicture);
    }
    return QStringLiteral(
               "图片太大：%1×%2 像素，超过可读取的大小（每边最多 %3 像素，共最多 %4 像素）！")
        .arg(oversized->width())
        .arg(oversized->height())
        .arg(kMaxPictureSide)
        .arg(kMaxPicturePixels);
}

PreparedPicture PreparePicture(DrawingSurface& surface, const QString& path,
                               const PictureFit& fit) {
    PreparedPicture prepared;
    // The surface is cleared at its current size before the fit, even when the fit then fails.
    surface.clear();
    prepared.outcome = FitPicture(surface, path, fit.heightLimit, kDownloadWidthCap);
    // A surface failure gets its own error box and title. No picture and invalid limits both get a
    // field refusal carrying the file-specific text.
    switch (prepared.outcome) {
        case FitOutcome::Fitted:
            break;
        case FitOutcome::SurfaceFailed:
            prepared.refusal =
                Refusal{QString::fromUtf16(kSurfaceErrorText),
                        QString::fromUtf16(kSurfaceErrorTitle), Operator::Icon::Error};
            return prepared;
        case FitOutcome::NoPicture:
        case FitOutcome::InvalidLimits:
            prepared.refusal = FieldRefusal(UnusablePictureText(path));
            return prepared;
    }
    // The size is read as pixels right after the fit, before packing can stretch the logical
    // width.
    const int width = surface.pixelWidth();
    const int height = surface.height();
    // The size line is made before the limit check, so the window has the size even when a limit
    // refuses the picture.
    prepared.sizeLine = PictureSizeLine(width, height);
    if (const std::optional<QString> limit = CheckPictureLimits(width, height)) {
        prepared.refusal = PlainRefusal(*limit);
        return prepared;
    }
    // The width is stretched to a multiple of 16 here, unlike the character path.
    prepared.dots = PackDots(surface, PictureInkThreshold(fit.grayAdjust), WidthRounding::To16);
    return prepared;
}

PreparedCharacters PrepareCharacters(DrawingSurface& surface, const GlyphSettings& settings,
                                     const QString& text) {
    PreparedCharacters prepared;
    const CaptionPicture picture = RenderCaption(surface, settings, text);
    // The size is passed on even on a refusal.
    prepared.size = picture.size;
    if (picture.refusal) {
        // A plain refusal shows the limit's message with an empty title.
        prepared.refusal = PlainRefusal(*picture.refusal);
        return prepared;
    }
    prepared.dots = PackDots(surface, CharacterInkThreshold(), WidthRounding::None);
    return prepared;
}

}  // namespace zimu
