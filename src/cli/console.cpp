#include "cli/console.h"

#include <cstdio>

namespace zimu::cli {

namespace {

void PrintLine(std::FILE* stream, const QString& text) {
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    line.append(QLatin1Char('\n'));
    const QByteArray utf8 = line.toUtf8();
    std::fwrite(utf8.constData(), 1, static_cast<size_t>(utf8.size()), stream);
    std::fflush(stream);
}

}  // namespace

void PrintOut(const QString& text) {
    PrintLine(stdout, text);
}

void PrintErr(const QString& text) {
    PrintLine(stderr, text);
}

}  // namespace zimu::cli
