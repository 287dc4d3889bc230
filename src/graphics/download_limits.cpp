/*
 * Holds the limits of the picture and character downloads, both checked by one shared routine. The
 * width is checked first, then the height, then the dot count, and only the first failing limit's
 * message is returned. PictureSizeLine formats the size shown after a fit.
 */
#include "graphics/download_limits.h"

namespace zimu {

namespace {

struct Limits {
    int width;
    int height;
    qint64 dots;
    // The messages are UTF-16 literals so that both limit sets can be constexpr; they are turned
    // into QString only when a limit fails.
    const char16_t* widthMessage;
    const char16_t* heightMessage;
    const char16_t* dotsMessage;
};

constexpr Limits kPictureLimits{864,
                                550,
                                470'880,
                                u"图片的宽度不能大于864像素",
                                u"图片的高度不能大于550线",
                                u"这张图片太大了，图片的最大像素不能大于470880像素"};

constexpr Limits kCharacterLimits{896,
                                  560,
                                  265'216,
                                  u"单行字符转换成图片后宽度太大，不能大于896像素",
                                  u"字符转换成图片后图片的高度不能大于560线",
                                  u"字符转换成图片后图片太大了，图片的最大像素不能大于265216像素"};

// Example with the character limits: 896 x 300 passes width and height, but 268,800 dots exceed
// 265,216, so the dot-count message is returned.
std::optional<QString> Check(const Limits& limits, int width, int height) {
    if (width > limits.width) {
        return QString::fromUtf16(limits.widthMessage);
    }
    if (height > limits.height) {
        return QString::fromUtf16(limits.heightMessage);
    }
    // The product is taken in 64 bits so large sides cannot overflow int before the comparison.
    if (static_cast<qint64>(width) * height > limits.dots) {
        return QString::fromUtf16(limits.dotsMessage);
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> CheckPictureLimits(int width, int height) {
    return Check(kPictureLimits, width, height);
}

std::optional<QString> CheckCharacterLimits(int width, int height) {
    return Check(kCharacterLimits, width, height);
}

QString PictureSizeLine(int width, int height) {
    return QStringLiteral("图片宽度：%1  图片高度：%2").arg(width).arg(height);
}

}  // namespace zimu
