#pragma once

#include <QString>

#include <functional>

#include "graphics/dot_matrix.h"

namespace zimu {

enum class DownloadOutcome {
    Cancelled,   // the file dialog was cancelled: nothing happened
    Refused,     // a field, a size limit or the targets stopped it; nothing was sent
    PortFailed,  // the port did not open (the link has shown why); nothing was sent
    Succeeded,   // picture: the device echoed the check byte; characters: sent
                 // (failedAddresses lists the targets the delivery check found missing)
    Failed,      // picture: no echo or a wrong one; characters: the line failed
};

// What a download hands back to the window (or zimu-cli) to put on screen.
struct DownloadResult {
    DownloadOutcome outcome = DownloadOutcome::Refused;
    // `Label37`: "图片宽度：W  图片高度：H" once a picture was fitted; empty when
    // the size line stays as it was (characters, or no picture fitted).
    QString sizeLine;
    // The box or notice the download ended with: "下载成功！",
    // "下载出错，请重试或通信出错！", "操作完成", or the refusal's text. Empty when
    // the target resolution or the link showed their own message instead.
    QString message;
    // "灰度调整" as the download leaves it ("0" when it was empty).
    QString grayAdjustText;
    // Seconds for the countdown on "显示时间" (`Text15`); 0: no countdown.
    int countdownSeconds = 0;
    // The packed picture as sent (or as it would have been), for the preview.
    DotMatrix dots;
    // The delivery check's list of failed addresses after the character download.
    QString failedAddresses;

    bool sent() const {
        return outcome == DownloadOutcome::Succeeded || outcome == DownloadOutcome::Failed;
    }
};

// Optional calls into the window at the moments the window would act, so that it
// can show the size line before a limit's box and start the countdown before the
// "操作完成" notice. The same values come back in DownloadResult.
struct DownloadHooks {
    std::function<void(const QString& sizeLine)> showSizeLine;
    std::function<void(int seconds)> startCountdown;
};

}  // namespace zimu
