#pragma once

#include <QImage>
#include <QString>

#include "graphics/download_result.h"

namespace zimu::cli {

// Prints a download's end (its message, the failed deliveries) on stdout and
// gives the exit status: 0 done, 1 the device or the line failed, 2 refused.
int ReportDownload(const DownloadResult& result);

// Writes a preview PNG; 0, or 2 with a message when the file cannot be written.
int SavePreview(const QImage& image, const QString& path);

}  // namespace zimu::cli
