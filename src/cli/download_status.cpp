#include "cli/download_status.h"

#include "cli/console.h"
#include "cli/exit_status.h"

namespace zimu::cli {

int reportDownload(const DownloadResult& result) {
    switch (result.outcome) {
        case DownloadOutcome::Succeeded:
            printOut(result.message);
            if (!result.failedAddresses.isEmpty()) {
                printOut(result.failedAddresses);
                return kExitDeviceFailure;
            }
            return kExitOk;
        case DownloadOutcome::Failed:
            if (!result.message.isEmpty()) {
                printOut(result.message);
            }
            return kExitDeviceFailure;
        case DownloadOutcome::PortFailed:
            return kExitDeviceFailure;
        case DownloadOutcome::Cancelled:
        case DownloadOutcome::Refused:
            break;
    }
    return kExitBadUsage;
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
