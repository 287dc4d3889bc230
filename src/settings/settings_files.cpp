#include "settings/settings_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "common/gbk.h"

namespace zimu {

namespace {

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
        const int fd = ::open(tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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

const QRegularExpression& LineBreak() {
    static const QRegularExpression re(QStringLiteral("\r\n|\r|\n"));
    return re;
}

// The link's target, relative targets taken from the link's folder; path itself
// when it is no symbolic link (or when links loop).
QString FollowLinks(const QString& path) {
    QString current = path;
    for (int hop = 0; hop < 40; ++hop) {
        const QByteArray name = QFile::encodeName(current);
        struct stat info {};
        if (::lstat(name.constData(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return current;
        }
        char buffer[4096];
        const ssize_t n = ::readlink(name.constData(), buffer, sizeof buffer);
        if (n <= 0 || n == static_cast<ssize_t>(sizeof buffer)) {
            return current;
        }
        const QString target = QFile::decodeName(QByteArray(buffer, n));
        current = QDir::cleanPath(QDir(QFileInfo(current).absolutePath()).absoluteFilePath(target));
    }
    return path;
}

}  // namespace

QString ReplacedFilePath(const QString& path) {
    const QFileInfo requested(path);
    return FollowLinks(FindNoCase(requested.absolutePath(), requested.fileName()));
}

bool WriteFileAtomically(const QString& path, const QByteArray& contents) {
    // A symbolic link stays in place: its target is the file replaced, in its own folder.
    const QString target = ReplacedFilePath(path);
    const QString dir = QFileInfo(target).absolutePath();
    const QByteArray targetName = QFile::encodeName(target);

    // A file that already holds these bytes is left alone: no write, no wait for the
    // disk (the option handlers store their choice again and again at start-up).
    if (ReadRegularFile(target, contents.size()) == contents) {
        return true;
    }

    RemoveStaleTempFiles(dir, QFileInfo(target).fileName());
    QByteArray tempName;
    const int fd = CreateTempFile(dir, QFileInfo(target).fileName(), tempName);
    if (fd < 0) {
        return false;
    }

    // The replacement keeps the permissions of the file it replaces.
    struct stat old {};
    const bool keepMode = ::stat(targetName.constData(), &old) == 0;

    const bool written = WriteAll(fd, contents.constData(), contents.size()) &&
                         (!keepMode || ::fchmod(fd, old.st_mode & 07777) == 0) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(tempName.constData(), targetName.constData()) != 0) {
        ::unlink(tempName.constData());
        return false;
    }
    SyncDirectory(QFile::encodeName(dir));
    return true;
}

bool WriteTextLines(const QString& path, const QStringList& lines) {
    return WriteFileAtomically(path, EncodeGbk(lines.join(QStringLiteral("\r\n"))));
}

bool WriteText(const QString& path, const QString& text) {
    // Lines from a Qt text box end in LF; the files always separate lines with CR LF.
    return WriteTextLines(path, text.split(LineBreak()));
}

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maxBytes) {
    const QFileInfo requested(path);
    const QByteArray name =
        QFile::encodeName(FindNoCase(requested.absolutePath(), requested.fileName()));
    struct stat before {};
    if (::stat(name.constData(), &before) != 0 || !S_ISREG(before.st_mode) ||
        before.st_size > maxBytes) {
        return std::nullopt;
    }
    // Non-blocking, so that a FIFO swapped in after the check cannot hang the open.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat opened {};
    QByteArray bytes;
    bool usable =
        ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_size <= maxBytes;
    // Read one byte beyond the limit to notice a file that grew after the check.
    while (usable) {
        char buffer[65536];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            usable = n == 0;
            break;
        }
        bytes.append(buffer, n);
        usable = bytes.size() <= maxBytes;
    }
    ::close(fd);
    return usable ? std::optional<QByteArray>(bytes) : std::nullopt;
}

QStringList SplitFileLines(const QString& text) {
    if (text.isEmpty()) {
        return QStringList();
    }
    QStringList lines = text.split(LineBreak());
    // A line end after the last line does not start another line.
    if (lines.size() > 1 && lines.last().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

std::optional<QStringList> ReadTextLines(const QString& path, qint64 maxBytes) {
    const auto bytes = ReadRegularFile(path, maxBytes);
    if (!bytes) {
        return std::nullopt;
    }
    return SplitFileLines(DecodeGbk(*bytes));
}

std::optional<int> ReadIntSetting(const QString& path, int min, int max) {
    const auto lines = ReadTextLines(path);
    if (!lines || lines->isEmpty()) {
        return std::nullopt;
    }
    bool ok = false;
    const int value = lines->first().trimmed().toInt(&ok);
    if (!ok || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

bool SaveTextFile(const ProgramFolder& folder, const QString& fileName, const QString& value) {
    if (value.isEmpty()) {
        return true;
    }
    // A folder that cannot be made fails the write below, which is what is reported.
    static_cast<void>(folder.ensureSavefiles());
    return WriteText(folder.savefile(fileName), value);
}

bool SaveTextSetting(const ProgramFolder& folder, const QString& name, const QString& value) {
    return SaveTextFile(folder, name + QStringLiteral(".TXT"), value);
}

QString LoadTextFile(const ProgramFolder& folder, const QString& fileName) {
    const auto lines = ReadTextLines(folder.savefile(fileName));
    return lines ? lines->join(QStringLiteral("\r\n")) : QString();
}

QString LoadTextSetting(const ProgramFolder& folder, const QString& name) {
    return LoadTextFile(folder, name + QStringLiteral(".TXT"));
}

QString ReadTextFile(const QString& fullPath) {
    const auto lines = ReadTextLines(fullPath);
    return lines ? lines->join(QStringLiteral("\r\n")) : QStringLiteral("帮助文件未找到");
}

}  // namespace zimu
