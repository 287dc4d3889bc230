#pragma once

#include <QString>

#include <optional>

namespace zimu {

// The device's limits for a downloaded picture, checked in order; the message of
// the first that fails (a plain box with an empty title), or nothing.
std::optional<QString> CheckPictureLimits(int width, int height);    // 864, 550, 470,880 dots
std::optional<QString> CheckCharacterLimits(int width, int height);  // 896, 560, 265,216 dots

// The size line `Label37` shows after a picture was fitted.
QString PictureSizeLine(int width, int height);

// Texts of the picture and character downloads.
inline constexpr char16_t kSendingNotice[] = u"正在发送 …";
inline constexpr char16_t kDownloadSucceeded[] = u"下载成功！";
inline constexpr char16_t kDownloadFailed[] = u"下载出错，请重试或通信出错！";
inline constexpr char16_t kOperationFinished[] = u"操作完成";

}  // namespace zimu
