#include "graphics/download_preparation.h"

#include "graphics/download_limits.h"
#include "graphics/field_checks.h"
#include "graphics/ink_threshold.h"
#include "graphics/pack_dots.h"

namespace zimu {

namespace {

Refusal fieldRefusal(const QString& text) {
    return {text, QStringLiteral("错误"), Operator::Icon::Error};
}

Refusal plainRefusal(const QString& text) {
    return {text, QString(), Operator::Icon::None};
}

}  // namespace

PreparedPicture PreparePicture(DrawingSurface& surface, const QString& path,
                               const QString& heightLimitText, const QString& grayAdjustText) {
    PreparedPicture prepared;
    const FieldValue heightLimit = HeightLimitForUse(heightLimitText);
    if (!heightLimit.value) {
        prepared.refusal = fieldRefusal(heightLimit.message);
        return prepared;
    }
    const FieldValue grayAdjust = GrayAdjustForUse(grayAdjustText);
    if (!grayAdjust.value) {
        prepared.refusal = fieldRefusal(grayAdjust.message);
        return prepared;
    }
    surface.clear();
    prepared.outcome = FitPicture(surface, path, *heightLimit.value, kDownloadWidthCap);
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
            prepared.refusal = fieldRefusal(QString::fromUtf16(kUnreadablePicture));
            return prepared;
    }
    const int width = surface.pixelWidth();
    const int height = surface.height();
    prepared.sizeLine = PictureSizeLine(width, height);
    if (const std::optional<QString> limit = CheckPictureLimits(width, height)) {
        prepared.refusal = plainRefusal(*limit);
        return prepared;
    }
    prepared.dots = PackDots(surface, PictureInkThreshold(*grayAdjust.value), WidthRounding::To16);
    return prepared;
}

PreparedCharacters PrepareCharacters(DrawingSurface& surface, const GlyphSettings& settings,
                                     const QString& text) {
    PreparedCharacters prepared;
    const CaptionPicture picture = RenderCaption(surface, settings, text);
    prepared.size = picture.size;
    if (picture.refusal) {
        prepared.refusal = plainRefusal(*picture.refusal);
        return prepared;
    }
    prepared.dots = PackDots(surface, CharacterInkThreshold(), WidthRounding::None);
    return prepared;
}

}  // namespace zimu
