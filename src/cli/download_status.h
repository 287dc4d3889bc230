#pragma once

#include <QImage>
#include <QString>

#include "graphics/download_result.h"
#include "protocol/picture_frames.h"

namespace zimu::cli {

// "112 x 40 dots at x 1, y 470": the packed picture as it went out, and where the
// device puts it.
QString DotsAndPlacement(const DotMatrix& dots, PicturePlacement placement);

// The send mode's list entry for a result line: "静止开机图文" for 5.
QString SendModeName(int mode);

// Prints doneLine (what was sent and to whom) on stdout when the download is done,
// unless the delivery check named targets that did not confirm it (those are on
// stderr); the window's own end ("下载成功！", "操作完成") is on stderr with the other
// boxes and notices. Gives the exit status: 0 done, 1 the device or the line failed,
// 2 refused.
int ReportDownload(const DownloadResult& result, const QString& doneLine);

// Writes a preview PNG and names it on stdout ("preview of 72 x 32 dots written to
// PATH"); 0, or 2 with a message when the file cannot be written.
int SavePreview(const QImage& image, const QString& path);

}  // namespace zimu::cli
