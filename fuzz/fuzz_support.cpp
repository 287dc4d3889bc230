/*
 * Gives the fuzz targets their input as bytes and one scratch program folder per process, made
 * once under the system temp folder; reset() empties it and makes savefiles/ again before each
 * input, and write() then puts files below it. Any failure to make the folder or to write every
 * byte aborts the run.
 */
#include "fuzz_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>

namespace zimu::fuzz {

QByteArray InputBytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)};
}

ScratchFolder& ScratchFolder::instance() {
    static ScratchFolder folder;
    return folder;
}

ScratchFolder::ScratchFolder() {
    // Kept for the whole run; removed at exit by QTemporaryDir's destructor.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/zimu-fuzz-XXXXXX"));
    if (!dir.isValid()) {
        std::abort();
    }
    root_ = dir.path();
}

QString ScratchFolder::reset() {
    QDir dir(root_);
    dir.removeRecursively();
    if (!QDir().mkpath(root_ + QStringLiteral("/savefiles"))) {
        std::abort();
    }
    return root_;
}

QString ScratchFolder::write(const QString& relative, const QByteArray& bytes) {
    const QString path = root_ + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::abort();
    }
    return path;
}

void UseOffscreenPlatform() {
    // Must run before the QGuiApplication is built, since Qt picks its platform then.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

}  // namespace zimu::fuzz
