/*
 * Reads and writes the program's small GBK text files. Writes join lines with CR LF, encode them
 * to GBK and hand them to ReplaceFile at the entry FindNoCase resolves. Reads resolve the same
 * entry, take bytes only from a regular file within a size limit, decode GBK and split at any line
 * end. The savefile helpers build on these: an empty value is nothing to save, and a missing file
 * is empty text.
 */
#include "settings/settings_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/gbk.h"
#include "settings/file_replacement.h"

namespace zimu {

namespace {

const QRegularExpression& LineBreak() {
    // Static, so the pattern is compiled once; CR LF comes first in the alternation, so it counts
    // as one break, not two.
    static const QRegularExpression re(QStringLiteral("\r\n|\r|\n"));
    return re;
}

}  // namespace

QString ReplacedFilePath(const QString& path) {
    const QFileInfo requested(path);
    return FindNoCase(requested.absolutePath(), requested.fileName());
}

bool WriteFileAtomically(const QString& path, const QByteArray& contents) {
    return !ReplaceFile(ReplacedFilePath(path), contents).has_value();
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
    // Resolved with FindNoCase, as ReplacedFilePath does for writes, so reads and writes reach the
    // same entry.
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
            // End of file (0) finishes a good read; a read error other than an interrupt makes the
            // file unusable.
            usable = n == 0;
            break;
        }
        bytes.append(buffer, n);
        // With maxBytes 10, an 11th byte makes this false and the loop stops, so the file is
        // reported as unusable.
        usable = bytes.size() <= maxBytes;
    }
    ::close(fd);
    return usable ? std::optional<QByteArray>(bytes) : std::nullopt;
}

QStringList SplitFileLines(const QString& text) {
    if (text.isEmpty()) {
        return QStringList();
    }
    // For "a\r\nb\r\n" the split gives a, b and an empty string, and the empty one is dropped
    // below; "\r\n" alone gives one empty line.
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
    // Blanks around the number are trimmed, so " 3 " reads as 3; any other text fails toInt.
    const int value = lines->first().trimmed().toInt(&ok);
    if (!ok || value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

bool SaveTextFile(const ProgramFolder& folder, const QString& fileName, const QString& value) {
    // Nothing is written, so an existing file keeps its old contents.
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
    // Reading splits at any line end and this joins with CR LF, so an LF-only file comes back with
    // CR LF.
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
