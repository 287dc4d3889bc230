#pragma once

#include <QString>

namespace zimu {

// The family that draws a font name the rendering rules ask for. A family this
// machine has is used as it is; the three the device's font is built from fall
// back, when missing, to installed fonts chosen once:
//   "汉仪旗黑-55S", "黑体" -> "WenQuanYi Zen Hei" (fonts-wqy-zenhei)
//   "Arial"                -> "Liberation Sans" (fonts-liberation, metric-compatible)
// Any other missing name is left to Qt's own fallback. Needs a QGuiApplication.
QString InstalledFamilyFor(const QString& family);

}  // namespace zimu
