#pragma once

#include <QString>

#include <functional>

#include "operations/operation_result.h"
#include "protocol/dot_matrix.h"

namespace zimu {

// What a download hands back to the window (or zimu-cli) to put on screen.
struct DownloadResult {
    // Done: the picture was echoed, or the characters were sent and every target
    // confirmed them. Cancelled: the file dialog was cancelled. Refused: a size
    // limit or the targets stopped it. Port failed: the port did not open or a
    // write failed. No / wrong answer: the picture's echo, or targets that the
    // delivery check found missing (failedAddresses). The message is the box or
    // notice the download ended with: "下载成功！", "下载出错，请重试或通信出错！",
    // "操作完成", or the refusal's text; empty when the target resolution or the
    // link showed their own message instead.
    OperationResult status = OperationResult::refused(QString());
    // `Label37`: "图片宽度：W  图片高度：H" once a picture was fitted; empty when
    // the size line stays as it was (characters, or no picture fitted).
    QString sizeLine;
    // Seconds for the countdown on "显示时间" (`Text15`); 0: no countdown.
    int countdownSeconds = 0;
    // The packed picture as sent (or as it would have been), for the preview.
    DotMatrix dots;
    // The delivery check's list of failed addresses after the character download.
    QString failedAddresses;

    // Frames went out to the devices (whatever came back).
    bool sent = false;
};

// Optional calls into the window at the moments the window would act, so that it
// can show the size line before a limit's box and start the countdown before the
// "操作完成" notice. The same values come back in DownloadResult.
struct DownloadHooks {
    std::function<void(const QString& sizeLine)> showSizeLine;
    // The packed picture, once made and before it is sent: the preview shows what
    // goes out while the download runs.
    std::function<void(const DotMatrix& dots)> showDots;
    std::function<void(int seconds)> startCountdown;
    // Where the picture file choice starts (the program folder in the window).
    QString pictureFolder;
};

}  // namespace zimu
