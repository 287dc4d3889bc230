/*
 * Compares rendered screens dot by dot and builds one-bit pictures for preview tests. DiffScreens
 * grows a box around each differing dot; ChangedIn counts differences only inside a region;
 * PictureFromRows packs rows of '#' into bytes.
 */
#include "screen_diff.h"

#include <QStringList>

namespace zimu::test {

ScreenDiff DiffScreens(const QImage& a, const QImage& b) {
    ScreenDiff diff;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                // Uniting an empty QRect with a dot gives that dot's rect, so the box stays empty
                // only when nothing differs.
                diff.box |= QRect(x, y, 1, 1);
                ++diff.changed;
            }
        }
    }
    return diff;
}

int ChangedIn(const QImage& a, const QImage& b, const QRect& region) {
    int changed = 0;
    // Clipped to the first image; a region wholly outside gives an empty rect and a count of 0.
    const QRect inside = region & a.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            changed += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return changed;
}

preview::DotPicture PictureFromRows(const QStringList& rows, int x, int y,
                                    preview::PictureLook look) {
    preview::DotPicture picture;
    // The width comes from the first row: 16 characters make 2 bytes.
    picture.bytesPerRow = static_cast<int>(rows.value(0).size() / 8);
    picture.rows = static_cast<int>(rows.size());
    picture.x = x;
    picture.y = y;
    picture.look = look;
    for (const QString& row : rows) {
        for (int byte = 0; byte < picture.bytesPerRow; ++byte) {
            quint8 bits = 0;
            for (int bit = 0; bit < 8; ++bit) {
                if (row.at(byte * 8 + bit) == u'#') {
                    // The leftmost dot is the high bit, so "#......." packs to 0x80.
                    bits |= static_cast<quint8>(0x80u >> bit);
                }
            }
            picture.dots.append(static_cast<char>(bits));
        }
    }
    return picture;
}

}  // namespace zimu::test
