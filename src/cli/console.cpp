/*
 * Writes program text to the terminal as UTF-8 lines and escapes control characters in text a
 * device sent. PrintOut and PrintErr share one writer that normalises line ends, adds a newline
 * and flushes.
 */
#include "cli/console.h"

#include <cstdio>

namespace zimu::cli {

namespace {

void PrintLine(std::FILE* stream, const QString& text) {
    QString line = text;
    // CR LF becomes LF, so the program's CR LF texts end lines normally; a lone CR is left as it
    // is.
    line.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    line.append(QLatin1Char('\n'));
    const QByteArray utf8 = line.toUtf8();
    std::fwrite(utf8.constData(), 1, static_cast<size_t>(utf8.size()), stream);
    // Flushing after each line keeps stdout and stderr output in order when both reach the same
    // terminal.
    std::fflush(stream);
}

}  // namespace

QString EscapeControlCharacters(const QString& text) {
    QString safe;
    safe.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // A CR counts as a line break only when an LF follows it, and an LF only when a CR
        // precedes it, so "\r\n" passes while a lone "\n" becomes "\x0a".
        const bool lineBreak = (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ||
                               (c == u'\n' && i > 0 && text.at(i - 1) == u'\r');
        if ((c < 0x20 || c == 0x7F) && !lineBreak) {
            // Two lower-case hex digits with zero fill, e.g. ESC (27) becomes "\x1b" and DEL
            // becomes "\x7f".
            safe += QStringLiteral("\\x%1").arg(static_cast<int>(c), 2, 16, QLatin1Char('0'));
        } else {
            safe += text.at(i);
        }
    }
    return safe;
}

void PrintOut(const QString& text) {
    PrintLine(stdout, text);
}

void PrintErr(const QString& text) {
    PrintLine(stderr, text);
}

}  // namespace zimu::cli
