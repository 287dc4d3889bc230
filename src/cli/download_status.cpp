#include "cli/download_status.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "cli/console.h"
#include "cli/exit_status.h"
#include "cli/terminal_operator.h"

namespace zimu::cli {

void keepDownloadResultForStdout(TerminalOperator& op) {
    op.setResultTexts({QStringLiteral("下载成功！"), QStringLiteral("操作完成")});
}

int reportDownload(const DownloadResult& result) {
    // Targets that did not confirm the download are named on stderr
    // ("not confirmed by devices 3, 7"); then there is no result to print.
    if (result.status.done() && result.failedAddresses.isEmpty() &&
        !result.status.message.isEmpty()) {
        printOut(result.status.message);
    }
    return exitStatusFor(result.status);
}

namespace {

// A full disk or an unwritable folder is a failure, and no empty or half-written
// picture is left behind: a file is replaced whole through a save file; a device
// (a pipe, a terminal) is written unbuffered, so every failed write is seen.
bool writePng(const QImage& image, const QString& path) {
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        return false;
    }
    const QFileInfo target(path);
    if (target.exists() && !target.isFile()) {
        QFile device(path);
        return device.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
               device.write(png) == png.size();
    }
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(png) == png.size() && file.commit();
}

}  // namespace

int savePreview(const QImage& image, const QString& path) {
    if (!writePng(image, path)) {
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
