#include "settings/file_replacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "settings/settings_files.h"

namespace zimu {

namespace {

QString ErrnoText() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

QString CannotWrite(const QString& path, const QString& why) {
    return QStringLiteral("cannot write %1: %2").arg(path, why);
}

// The entries a file must never take the place of.
std::optional<QString> KindOfMode(mode_t mode) {
    if (S_ISDIR(mode)) {
        return QStringLiteral("a folder");
    }
    if (S_ISFIFO(mode)) {
        return QStringLiteral("a FIFO");
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return QStringLiteral("a device");
    }
    if (S_ISSOCK(mode)) {
        return QStringLiteral("a socket");
    }
    return std::nullopt;
}

QString RefusalOf(const QString& path, const QString& kind) {
    return QStringLiteral("%1 is %2, not a file: it is not replaced").arg(path, kind);
}

bool WriteAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// A fresh, exclusive temporary file beside the target; created with 0666 so that
// the umask gives it the mode any new file would get.
int CreateTempFile(const QString& dir, const QString& targetFileName, QByteArray& tempName) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = QFile::encodeName(QDir(dir).filePath(
            QStringLiteral(".%1.%2.tmp")
                .arg(targetFileName)
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))));
        const int fd = ::open(tempName.constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// Temporary files of an interrupted save of the same target (".<name>.<8 hex>.tmp",
// as createTempFile names them) older than a minute: no save still writes them.
void RemoveStaleTempFiles(const QString& dir, const QString& targetFileName) {
    constexpr qint64 kStaleSeconds = 60;
    const QRegularExpression pattern(QStringLiteral("^\\.%1\\.[0-9a-f]{8}\\.tmp$")
                                         .arg(QRegularExpression::escape(targetFileName)));
    const QStringList candidates = QDir(dir).entryList(
        {QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    const qint64 now = static_cast<qint64>(::time(nullptr));
    for (const QString& name : candidates) {
        if (!pattern.match(name).hasMatch()) {
            continue;
        }
        const QByteArray path = QFile::encodeName(QDir(dir).filePath(name));
        struct stat info {};
        if (::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode) &&
            now - static_cast<qint64>(info.st_mtime) > kStaleSeconds) {
            ::unlink(path.constData());
        }
    }
}

void SyncDirectory(const QByteArray& dir) {
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

std::optional<QString> UnreplaceableKind(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
        return std::nullopt;
    }
    return KindOfMode(info.st_mode);
}

std::optional<QString> ReplaceFile(const QString& path, const QByteArray& contents) {
    const QFileInfo target(path);
    const QString dir = target.absolutePath();
    const QByteArray targetName = QFile::encodeName(target.absoluteFilePath());

    // The entry itself, never what a link points at.
    struct stat old {};
    const bool exists = ::lstat(targetName.constData(), &old) == 0;
    if (!exists && errno != ENOENT) {
        return CannotWrite(path, ErrnoText());
    }
    if (exists) {
        if (const std::optional<QString> kind = KindOfMode(old.st_mode)) {
            return RefusalOf(path, *kind);
        }
    }
    const bool regular = exists && S_ISREG(old.st_mode);

    // A file that already holds these bytes is left alone: no write, no wait for the
    // disk (the option handlers store their choice again and again at start-up).
    if (regular && ReadRegularFile(path, contents.size()) == contents) {
        return std::nullopt;
    }

    RemoveStaleTempFiles(dir, target.fileName());
    QByteArray tempName;
    const int fd = CreateTempFile(dir, target.fileName(), tempName);
    if (fd < 0) {
        return CannotWrite(path, ErrnoText());
    }
    // The replacement keeps the permissions of the file it replaces; one that takes a
    // link's place gets those of any new file (the target's are not the link's).
    const bool written = WriteAll(fd, contents.constData(), contents.size()) &&
                         (!regular || ::fchmod(fd, old.st_mode & 07777) == 0) && ::fsync(fd) == 0;
    const QString writeError = written ? QString() : ErrnoText();
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        const QString why = written ? ErrnoText() : writeError;
        ::unlink(tempName.constData());
        return CannotWrite(path, why);
    }
    // rename swaps the folder's entry, whatever stands there by now: a link is replaced,
    // never written through.
    if (::rename(tempName.constData(), targetName.constData()) != 0) {
        const QString why = ErrnoText();
        ::unlink(tempName.constData());
        return CannotWrite(path, why);
    }
    SyncDirectory(QFile::encodeName(dir));
    return std::nullopt;
}

std::variant<int, QString> CreateFileForWriting(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat old {};
    if (::lstat(name.constData(), &old) == 0) {
        if (const std::optional<QString> kind = KindOfMode(old.st_mode)) {
            return RefusalOf(path, *kind);
        }
        if (S_ISLNK(old.st_mode) && ::unlink(name.constData()) != 0) {
            return CannotWrite(path, ErrnoText());
        }
    }
    // No link is followed, and a FIFO that took the place meanwhile cannot hang the open.
    const int fd = ::open(name.constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        return CannotWrite(path, ErrnoText());
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        const QString kind = KindOfMode(opened.st_mode).value_or(QStringLiteral("no file"));
        ::close(fd);
        return RefusalOf(path, kind);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace zimu
