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
    QByteArray out = zbar.readAllStandardOutput();
    // --raw ends the payload with one line feed of its own.
    if (out.endsWith('\n')) {
        out.chop(1);
    }
    return QString::fromUtf8(out);
}

}  // namespace zimu::test
