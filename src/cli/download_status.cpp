#include "cli/download_status.h"

#include "cli/console.h"
#include "cli/exit_status.h"

namespace zimu::cli {

int reportDownload(const DownloadResult& result) {
    if (result.sent && !result.status.message.isEmpty()) {
        printOut(result.status.message);
    }
    if (!result.failedAddresses.isEmpty()) {
        printOut(result.failedAddresses);
    }
    return exitStatusFor(result.status);
}

int savePreview(const QImage& image, const QString& path) {
    if (!image.save(path, "PNG")) {
        printErr(QStringLiteral("zimu-cli: cannot write the preview %1").arg(path));
        return kExitBadUsage;
    }
    printErr(QStringLiteral("zimu-cli: preview of %1 x %2 dots written to %3")
                 .arg(image.width())
                 .arg(image.height())
                 .arg(path));
    return kExitOk;
}

}  // namespace zimu::cli
