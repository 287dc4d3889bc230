/*
 * Supplies the fixed entry texts of the value lists. A text's position in its list is the value
 * sent for it, so the order must not change.
 */
#include "fields/list_entries.h"

namespace zimu {

QStringList SendModeNames() {
    // Seven entries, indices 0 to 6.
    return {QStringLiteral("滚动—大号字"),  QStringLiteral("滚动—小号字"),
            QStringLiteral("静止—大号字"),  QStringLiteral("静止—小号字"),
            QStringLiteral("静止临时图文"), QStringLiteral("静止开机图文"),
            QStringLiteral("二维码或台标")};
}

QStringList BackgroundNames() {
    return {QStringLiteral("⒈灰透明背景A"),  QStringLiteral("⒉灰透明背景B"),
            QStringLiteral("⒊灰透明背景C"),  QStringLiteral("⒋灰透明背景D"),
            QStringLiteral("⒌黑背景覆盖"),   QStringLiteral("⒍灰背景覆盖"),
            QStringLiteral("⒎无背景全透明"), QStringLiteral("⒏背景白色")};
}

QStringList BrightnessNames() {
    // Five entries, indices 0 to 4.
    return {QStringLiteral("⒈字符最亮"), QStringLiteral("⒉字符较亮"), QStringLiteral("⒊字符较暗"),
            QStringLiteral("⒋字符最暗"), QStringLiteral("⒌黑色字符")};
}

QStringList BlackWhiteNames() {
    // Index 0 white and 1 black, matching PicturePanel's colourIndex.
    return {QStringLiteral("白色"), QStringLiteral("黑色")};
}

QStringList VideoSourceNames() {
    return {QStringLiteral("外部视频输入"), QStringLiteral("内部视频黑屏"),
            QStringLiteral("内部视频蓝屏"), QStringLiteral("内部视频红屏"),
            QStringLiteral("内部视频紫屏"), QStringLiteral("内部视频绿屏"),
            QStringLiteral("内部视频青屏"), QStringLiteral("内部视频黄屏")};
}

QStringList DisplayItemNames() {
    // Eight entries, indices 0 to 7. Any suffix is added elsewhere.
    return {QStringLiteral("全部关闭"),       QStringLiteral("仅开滚动显示"),
            QStringLiteral("仅开静止图文"),   QStringLiteral("关闭台标其他全开"),
            QStringLiteral("仅开台标"),       QStringLiteral("关静止图文其他全开"),
            QStringLiteral("关滚动其他全开"), QStringLiteral("全部打开")};
}

}  // namespace zimu
