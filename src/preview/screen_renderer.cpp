/*
 * Renders one screen image of the device from a ScreenState at time nowMs. Every size, colour and
 * speed comes from kDeviceDrawing. The video background is laid down first. Then a single
 * non-antialiased painter draws the static picture, static caption, scrolling caption and logo,
 * each only when its displayMask bit and on/off flags allow. The overlay characters and the OSD
 * graphic are then drawn over that. Text needs a QGuiApplication, and without one characters
 * become filled blocks. ScreenMoves tells a caller whether a time-dependent layer is visible and
 * therefore needs redrawing.
 */
#include "preview/screen_renderer.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cstddef>

#include "preview/device_drawing.h"
#include "preview/library_glyphs.h"

namespace zimu::preview {

namespace {

const DeviceDrawing& kD = kDeviceDrawing;

template <typename Array>
QRgb Pick(const Array& colours, int index) {
    // Out-of-range indices are clamped instead of rejected: brightness 9 picks the last of the 5
    // ink colours, and -1 picks the first.
    const auto at =
        static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(colours.size()) - 1));
    return colours[at];
}

bool CanDrawText() {
    // Font drawing needs a QGuiApplication; a plain QCoreApplication, or no application at all (a
    // null instance casts to null), gives false.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

int DotsOf(CaptionFont font) {
    return font == CaptionFont::Small ? kD.smallFontDots : kD.largeFontDots;
}

QFont CaptionFontOf(int dots) {
    QFont font(QString::fromLatin1(kD.fontFamily));
    // A little below the cell, so a tall ideograph stays inside it.
    font.setPixelSize(dots * 7 / 8);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QColor Colour(QRgb argb) {
    return QColor::fromRgba(argb);
}

// The characters of a line, one per code point.
QStringList Characters(const QString& line) {
    QStringList characters;
    // Going through UCS-4 makes a character outside the basic plane, stored as a surrogate pair,
    // take one cell, not two.
    for (const char32_t code : line.toUcs4()) {
        characters << QString::fromUcs4(&code, 1);
    }
    return characters;
}

QStringList CaptionLines(const QString& text) {
    QString plain = text;
    // Without the carriage return a CRLF line would end in an extra character cell. The split
    // keeps empty parts, so a blank line still takes a row and empty text gives one empty line.
    plain.remove(QLatin1Char('\r'));
    return plain.split(QLatin1Char('\n'));
}

// A character centred in its cell; without fonts, a block inset in the cell.
void DrawCell(QPainter& painter, const QRect& cell, const QString& character, QRgb ink) {
    // Whitespace leaves the cell as the background already painted.
    if (character.trimmed().isEmpty()) {
        return;
    }
    if (!CanDrawText()) {
        // A 48-dot cell is inset by 6 on each side; the inset never falls below 1.
        const int inset = std::max(1, cell.height() / 8);
        painter.fillRect(cell.adjusted(inset, inset, -inset, -inset), Colour(ink));
        return;
    }
    painter.setPen(Colour(ink));
    painter.drawText(cell, Qt::AlignCenter, character);
}

void DrawVideo(QImage& screen, int source) {
    // Any source other than 1-7, including 0 and out-of-range values, replaces the whole image
    // with the test picture. RenderScreen therefore calls this before opening its painter.
    if (source >= 1 && source <= 7) {
        screen.fill(Colour(Pick(kD.videoColours, source)));
        return;
    }
    screen = TestPicture();
}

QImage PictureImage(const DotPicture& picture) {
    // A picture with no columns or rows gives a null image, which DrawPicture then skips.
    const int columns = picture.bytesPerRow * 8;
    if (columns < 1 || picture.rows < 1) {
        return {};
    }
    QImage image(columns, picture.rows, QImage::Format_ARGB32);
    const QRgb ink = Pick(kD.inkColours, picture.look.brightness);
    const QRgb background = Pick(kD.backgrounds, picture.look.background);
    for (int row = 0; row < picture.rows; ++row) {
        // Writing through a QRgb pointer relies on ARGB32's 32 bits per pixel.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int column = 0; column < columns; ++column) {
            // Dots that are off take the background colour, so a background with low alpha lets
            // the video show through when the image is drawn.
            line[column] = picture.dotAt(column, row) ? ink : background;
        }
    }
    return image;
}

void DrawPicture(QPainter& painter, const DotPicture& picture) {
    const QImage image = PictureImage(picture);
    if (!image.isNull()) {
        painter.drawImage(picture.x, picture.y, image);
    }
}

void DrawStaticCaption(QPainter& painter, const StaticCaption& caption) {
    // The box is filled with the background before any character, so its size, as computed by
    // StaticCaptionBox, decides how much video is covered.
    const QRect box = StaticCaptionBox(caption);
    painter.fillRect(box, Colour(Pick(kD.backgrounds, caption.background)));
    const int dots = DotsOf(caption.font);
    painter.setFont(CaptionFontOf(dots));
    const QRgb ink = Pick(kD.inkColours, caption.brightness);
    int top = caption.y;
    for (const QString& line : CaptionLines(caption.text)) {
        int left = caption.x;
        for (const QString& character : Characters(line)) {
            DrawCell(painter, QRect(left, top, dots, dots), character, ink);
            left += dots;
        }
        // Each line starts again at caption.x and moves down one cell plus the line spacing.
        top += dots + caption.lineSpacing;
    }
}

// Text with a one-dot edge all round, so it reads over any picture.
void DrawEdgedText(QPainter& painter, const QRect& place, const QString& text, QRgb ink,
                   QRgb edge) {
    painter.setPen(Colour(edge));
    // The eight offset copies in the edge colour form the border, and the ink copy drawn last
    // covers their middle.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx != 0 || dy != 0) {
                painter.drawText(place.translated(dx, dy), Qt::AlignLeft | Qt::AlignVCenter, text);
            }
        }
    }
    painter.setPen(Colour(ink));
    painter.drawText(place, Qt::AlignLeft | Qt::AlignVCenter, text);
}

void DrawScrolling(QPainter& painter, const ScrollingCaption& caption, qint64 nowMs) {
    // The scrolling caption is a single line, so newlines become spaces.
    const QString text = QString(caption.text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (text.trimmed().isEmpty()) {
        return;
    }
    const int dots = DotsOf(caption.font);
    const QRect band = ScrollingBand(caption.font);
    const QFont font = CaptionFontOf(dots);
    const QStringList characters = Characters(text);
    const bool withFont = CanDrawText();
    const int textWidth = withFont ? QFontMetrics(font).horizontalAdvance(text)
                                   : static_cast<int>(characters.size()) * dots;
    // Enters at the right edge, leaves at the left, and starts again.
    const qint64 travel = kD.screenWidth + textWidth;
    // Times before startMs count as no movement, so the caption waits at the right edge.
    const qint64 moved =
        std::max<qint64>(0, nowMs - caption.startMs) * kD.scrollDotsPerSecond / 1000;
    // With width 872 and text 200 dots wide, travel is 1072. At 5000 ms, 600 dots have moved and
    // left is 272. At 9000 ms, 1080 % 1072 = 8, so left is 864 and the caption has re-entered.
    const int left = kD.screenWidth - static_cast<int>(moved % travel);
    if (!withFont) {
        int x = left;
        for (const QString& character : characters) {
            DrawCell(painter, QRect(x, band.top(), dots, dots), character, kD.scrollInk);
            x += dots;
        }
        return;
    }
    painter.setFont(font);
    // Wide enough for the whole caption: drawText clips to the rectangle.
    const QRect place(left, band.top(), textWidth + 4, band.height());
    DrawEdgedText(painter, place, text, kD.scrollInk, kD.scrollEdge);
}

void DrawLogo(QPainter& painter, const LogoPicture& logo, qint64 nowMs) {
    if (logo.visibleAt(nowMs)) {
        DrawPicture(painter, logo.picture);
    }
}

QPainterPath OsdPath(const OsdGraphic& osd) {
    QPainterPath path;
    const QPointF centre(osd.x, osd.y);
    // Odd styles add a centre cross, but sectors leave crossHalf at 0 and so never get one.
    const bool withCross = osd.style % 2 == 1;
    qreal crossHalf = 0;
    // Styles up to 20 are rectangles, 21-31 circles, and anything above is a sector.
    if (osd.style <= 20) {
        path.addRect(QRectF(osd.x - osd.halfWidth, osd.y - osd.halfHeight, 2.0 * osd.halfWidth,
                            2.0 * osd.halfHeight));
        crossHalf = std::min(osd.halfWidth, osd.halfHeight) / 4.0;
    } else if (osd.style <= 31) {
        path.addEllipse(centre, osd.radius, osd.radius);
        crossHalf = osd.radius / 4.0;
    } else {
        // A sector opening upwards, turned a quarter for each further style.
        const qreal angle = osd.angleHalves / 2.0;
        // Qt measures arc angles counterclockwise from three o'clock, so style 32 faces up (90),
        // 33 right (0) and 34 down (-90). angleHalves 120 opens the sector 60 degrees, centred on
        // that direction.
        const qreal facing = 90.0 - 90.0 * (osd.style - 32);
        const QRectF circle(osd.x - osd.radius, osd.y - osd.radius, 2.0 * osd.radius,
                            2.0 * osd.radius);
        path.moveTo(centre);
        path.arcTo(circle, facing - angle / 2, angle);
        path.closeSubpath();
    }
    if (withCross && crossHalf > 0) {
        path.moveTo(centre.x() - crossHalf, centre.y());
        path.lineTo(centre.x() + crossHalf, centre.y());
        path.moveTo(centre.x(), centre.y() - crossHalf);
        path.lineTo(centre.x(), centre.y() + crossHalf);
    }
    return path;
}

void DrawOsd(QPainter& painter, const OsdGraphic& osd) {
    if (!osd.shown) {
        return;
    }
    const QPainterPath path = OsdPath(osd);
    const QRgb colour = Pick(kD.osdColours, osd.brightness);
    if (osd.brightness < kD.osdOutlinedBelow) {
        // The edge pen is two dots wider, so after the coloured stroke goes on top, one black dot
        // remains on each side.
        painter.strokePath(path, QPen(Colour(kD.osdEdge), kD.osdLineWidth + 2));
    }
    painter.strokePath(path, QPen(Colour(colour), kD.osdLineWidth));
    if (osd.dataOverlay && CanDrawText()) {
        QFont font(QString::fromLatin1(kD.fontFamily));
        font.setPixelSize(kD.osdDataTextDots);
        font.setStyleStrategy(QFont::NoAntialias);
        painter.setFont(font);
        const QRectF bounds = path.boundingRect();
        const QString data = QStringLiteral("S%1 X%2 Y%3").arg(osd.style).arg(osd.x).arg(osd.y);
        // The data line starts 4 dots below the drawn shape's bounding box and may run to the
        // screen's width.
        const int top = static_cast<int>(bounds.bottom()) + 4;
        const QRect band(static_cast<int>(bounds.left()), top, kD.screenWidth,
                         kD.osdDataTextDots + 4);
        DrawEdgedText(painter, band, data, colour, kD.osdEdge);
    }
}

// A glyph's dots from the library in the overlay's ink with a one-dot edge.
void DrawGlyph(QImage& screen, const GlyphDots& glyph, int left, int top) {
    // Dots outside the image are dropped, so glyphs at the screen's edge are clipped, not
    // rejected.
    const auto put = [&screen](int x, int y, QRgb colour) {
        if (x >= 0 && y >= 0 && x < screen.width() && y < screen.height()) {
            screen.setPixel(x, y, colour);
        }
    };
    // All edges are drawn in the first pass and all ink in the second, so one dot's edge never
    // covers its neighbour's ink.
    for (int pass = 0; pass < 2; ++pass) {
        for (int row = 0; row < glyph.rows; ++row) {
            for (int column = 0; column < glyph.width; ++column) {
                if (!glyph.dotAt(column, row)) {
                    continue;
                }
                if (pass == 1) {
                    put(left + column, top + row, kD.overlayInk);
                    continue;
                }
                for (int dx = -1; dx <= 1; ++dx) {
                    for (int dy = -1; dy <= 1; ++dy) {
                        put(left + column + dx, top + row + dy, kD.overlayEdge);
                    }
                }
            }
        }
    }
}

void DrawOverlay(QImage& screen, const OverlayCharacters& overlay) {
    const bool fromLibrary = LibraryComplete(overlay.fontLibrary);
    const int rowWidth = kD.overlayCellsPerRow * kD.overlayCellWidth;
    // Position 60 starts in row 1 at x = 6 * 16 = 96; a position of 108 or more starts in row 2
    // and draws nothing.
    int row = overlay.position / kD.overlayCellsPerRow;
    int x = (overlay.position % kD.overlayCellsPerRow) * kD.overlayCellWidth;
    QFont font(QString::fromLatin1(kD.fontFamily));
    font.setPixelSize(9);
    font.setStyleStrategy(QFont::NoAntialias);
    for (const int code : overlay.codes) {
        const int width = GlyphWidth(code);
        // A row is 54 * 16 = 864 dots wide, so a 24-dot glyph at x 848 moves to the next row's
        // start.
        if (x + width > rowWidth) {
            ++row;
            x = 0;
        }
        if (row >= static_cast<int>(kD.overlayRowTops.size())) {
            break;
        }
        const int left = kD.overlayLeft + x;
        const int top = kD.overlayRowTops[static_cast<std::size_t>(row)];
        if (fromLibrary) {
            DrawGlyph(screen, GlyphOf(overlay.fontLibrary, code), left, top);
        } else {
            // The device's own font is unknown: a framed cell with the code in it.
            const QRect cell(left, top, width - 1, kGlyphRows - 1);
            // A painter per cell works because RenderScreen's own painter has already ended when
            // the overlay is drawn.
            QPainter painter(&screen);
            painter.setFont(font);
            painter.setPen(Colour(kD.overlayInk));
            painter.drawRect(cell);
            if (CanDrawText()) {
                painter.drawText(cell, Qt::AlignCenter, QString::number(code));
            }
        }
        x += width;
    }
}

}  // namespace

QRect StaticCaptionBox(const StaticCaption& caption) {
    const QStringList lines = CaptionLines(caption.text);
    qsizetype longest = 0;
    for (const QString& line : lines) {
        longest = std::max(longest, Characters(line).size());
    }
    const int dots = DotsOf(caption.font);
    const int count = static_cast<int>(lines.size());
    // Two lines of 48 dots with spacing 8 give a height of 2 * 48 + 8 = 104, and the width follows
    // the longest line.
    return {caption.x, caption.y, static_cast<int>(longest) * dots,
            count * dots + (count - 1) * caption.lineSpacing};
}

QRect ScrollingBand(CaptionFont font) {
    return {0, kD.scrollTop, kD.screenWidth, DotsOf(font)};
}

QImage TestPicture() {
    QImage image(kD.screenWidth, kD.screenHeight, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        // The max keeps a one-line image from dividing by zero.
        const qreal t = static_cast<qreal>(y) / std::max(1, image.height() - 1);
        const auto mix = [t](int top, int bottom) {
            return static_cast<int>(top + (bottom - top) * t);
        };
        const QRgb row = qRgb(mix(qRed(kD.testPictureTop), qRed(kD.testPictureBottom)),
                              mix(qGreen(kD.testPictureTop), qGreen(kD.testPictureBottom)),
                              mix(qBlue(kD.testPictureTop), qBlue(kD.testPictureBottom)));
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const bool gridRow = y % kD.testPictureGridStep == 0;
        for (int x = 0; x < image.width(); ++x) {
            // Grid lines fall on row and column 0 and every 48 dots after.
            line[x] = gridRow || x % kD.testPictureGridStep == 0 ? kD.testPictureGrid : row;
        }
    }
    return image;
}

bool ScreenMoves(const ScreenState& state) {
    // These are the same conditions RenderScreen uses, plus non-blank text, since DrawScrolling
    // draws nothing for blank text.
    const bool scrolling = state.scrolling && (state.displayMask & 0x01) != 0 &&
                           state.scrollingOn && state.captionsOn &&
                           !state.scrolling->text.trimmed().isEmpty();
    const bool rhythm =
        state.logo && state.logo->hasRhythm() && (state.displayMask & 0x04) != 0 && state.logoOn;
    return scrolling || rhythm;
}

QImage RenderScreen(const ScreenState& state, qint64 nowMs) {
    QImage screen(kD.screenWidth, kD.screenHeight, QImage::Format_RGB32);
    DrawVideo(screen, state.videoSource);
    {
        QPainter painter(&screen);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        // Bit 0x02 gates both the static picture and the static caption; the caption also needs
        // captionsOn.
        const bool staticLayer = (state.displayMask & 0x02) != 0 && state.staticOn;
        if (staticLayer && state.staticPicture) {
            DrawPicture(painter, *state.staticPicture);
        }
        if (staticLayer && state.captionsOn && state.staticCaption) {
            DrawStaticCaption(painter, *state.staticCaption);
        }
        if ((state.displayMask & 0x01) != 0 && state.scrollingOn && state.captionsOn &&
            state.scrolling) {
            DrawScrolling(painter, *state.scrolling, nowMs);
        }
        if ((state.displayMask & 0x04) != 0 && state.logoOn && state.logo) {
            DrawLogo(painter, *state.logo, nowMs);
        }
    }
    const bool osdShown = state.osd && state.osd->shown;
    // The overlay is hidden only when an OSD state exists but is not shown, and the OSD is then
    // drawn over it.
    if (state.overlay && (!state.osd || osdShown)) {
        DrawOverlay(screen, *state.overlay);
    }
    if (osdShown) {
        QPainter painter(&screen);
        DrawOsd(painter, *state.osd);
    }
    return screen;
}

}  // namespace zimu::preview
