#include "zbar.h"

#include <QProcess>

namespace zimu::test {

std::optional<QString> DecodeWithZbar(const QString& pictureFile) {
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"),
                                           QStringLiteral("-Sbinary"), pictureFile});
    if (!zbar.waitForFinished(20000) || zbar.exitStatus() != QProcess::NormalExit ||
        zbar.exitCode() != 0) {
        return std::nullopt;
    }
    // With -Sbinary, --raw writes the payload's bytes and nothing after them (no line
    // feed of its own), so a payload's final line break is its own.
    return QString::fromUtf8(zbar.readAllStandardOutput());
}

}  // namespace zimu::test
