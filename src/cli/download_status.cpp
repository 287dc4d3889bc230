#include "cli/download_status.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "cli/console.h"
#include "cli/exit_status.h"
#include "fields/list_entries.h"

namespace zimu::cli {

QString DotsAndPlacement(const DotMatrix& dots, PicturePlacement placement) {
    return QStringLiteral("%1 x %2 dots at x %3, y %4")
        .arg(dots.columns)
        .arg(dots.rows)
        .arg(placement.horizontalOffset)
        .arg(placement.verticalPosition);
}

QString SendModeName(int mode) {
    return SendModeNames().value(mode, QString::number(mode));
}

int ReportDownload(const DownloadResult& result, const QString& doneLine) {
    // Targets that did not confirm the download are named on stderr
    // ("not confirmed by devices 3, 7"); then there is no result to print.
    if (result.status.done() && result.failedAddresses.isEmpty()) {
        PrintOut(doneLine);
    }
    return ExitStatusFor(result.status);
}

namespace {

// How long a FIFO may wait for its reader, and a device for room to write.
constexpr int kReaderWaitMs = 2000;
constexpr int kStalledWriteMs = 10000;
constexpr int kRetryMs = 50;

// Writes bytes to a device that is not a regular file (a pipe, a FIFO, a terminal)
// without ever blocking for good: the open does not wait for a FIFO's reader
// (ENXIO is retried for kReaderWaitMs, then "no reader"), and each write waits at
// most kStalledWriteMs for room. The reason of a failure, or nothing.
std::optional<QString> WriteToDevice(const QString& path, const QByteArray& bytes) {
    const QByteArray name = QFile::encodeName(path);
    int fd = -1;
    for (int waited = 0;; waited += kRetryMs) {
        fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0 || errno != ENXIO) {
            break;
        }
        if (waited >= kReaderWaitMs) {
            return QStringLiteral("no reader");
        }
        ::usleep(kRetryMs * 1000);
    }
    if (fd < 0) {
        return QString::fromLocal8Bit(std::strerror(errno));
    }
    qsizetype done = 0;
    std::optional<QString> failure;
    while (done < bytes.size()) {
        const ssize_t n =
            ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            failure = QString::fromLocal8Bit(std::strerror(errno));
            break;
        }
        pollfd out{fd, POLLOUT, 0};
        if (::poll(&out, 1, kStalledWriteMs) <= 0) {
            failure = QStringLiteral("the reader takes nothing");
            break;
        }
    }
    ::close(fd);
    return failure;
}

// A full disk or an unwritable folder is a failure, and no empty or half-written
// picture is left behind: a file is replaced whole through a save file; a device
// (a pipe, a terminal) is written unbuffered, so every failed write is seen.
// The reason of a failure (empty when there is none to tell), or nothing.
std::optional<QString> WritePng(const QImage& image, const QString& path) {
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        return QString();
    }
    const QFileInfo target(path);
    if (target.exists() && !target.isFile()) {
        return WriteToDevice(path, png);
    }
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(png) == png.size() && file.commit()) {
        return std::nullopt;
    }
    return QString();
}

}  // namespace

int SavePreview(const QImage& image, const QString& path) {
    if (const std::optional<QString> failure = WritePng(image, path)) {
        PrintErr(QStringLiteral("zimu-cli: cannot write the preview %1").arg(path) +
                 (failure->isEmpty() ? QString() : QStringLiteral(": ") + *failure));
        return kExitBadUsage;
    }
    // The file is the command's result.
    PrintOut(QStringLiteral("preview of %1 x %2 dots written to %3")
                 .arg(image.width())
                 .arg(image.height())
                 .arg(path));
    return kExitOk;
}

}  // namespace zimu::cli
