#pragma once

#include <QImage>
#include <QString>

#include "graphics/download_result.h"

namespace zimu::cli {

class TerminalOperator;

// The texts a download ends with when it succeeds, which reportDownload prints on
// stdout: the terminal operator is told not to print them on stderr too.
void KeepDownloadResultForStdout(TerminalOperator& op);

// Prints a successful download's end (its message) on stdout, unless the delivery check named
// targets that did not confirm it (those are on stderr), and gives the exit status:
// 0 done, 1 the device or the line failed, 2 refused.
int ReportDownload(const DownloadResult& result);

// Writes a preview PNG; 0, or 2 with a message when the file cannot be written.
int SavePreview(const QImage& image, const QString& path);

}  // namespace zimu::cli
