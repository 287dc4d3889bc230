/*
 * Checks that command-line words survive Qt's file-name decoding and re-encoding unchanged, and
 * formats the first word that does not for an error message.
 */
#include "common/argument_text.h"

#include <QByteArray>
#include <QFile>

namespace zimu {

namespace {

// Printable ASCII as it is, every other byte as "\xHH".
QString EscapedBytes(const QByteArray& bytes) {
    QString shown;
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        // Bytes 0x20 to 0x7E print as themselves; any other byte, such as 0xFF, becomes a
        // backslash, x and two lower-case hex digits, zero-padded.
        if (b >= 0x20 && b < 0x7F) {
            shown += QLatin1Char(byte);
        } else {
            shown += QStringLiteral("\\x%1").arg(static_cast<int>(b), 2, 16, QLatin1Char('0'));
        }
    }
    return shown;
}

}  // namespace

std::optional<QString> ArgumentAsText(const char* word) {
    const QByteArray bytes(word);
    const QString text = QFile::decodeName(bytes);
    // The decoded text is re-encoded and compared with the original bytes; any difference, such as
    // a byte replaced while decoding, refuses the word.
    if (QFile::encodeName(text) != bytes) {
        return std::nullopt;
    }
    return text;
}

std::optional<QString> FirstUnreadableArgument(int argc, const char* const* argv) {
    // Starts at 1, so the program name is never checked.
    for (int i = 1; i < argc; ++i) {
        if (!ArgumentAsText(argv[i])) {
            return EscapedBytes(QByteArray(argv[i]));
        }
    }
    return std::nullopt;
}

QString UnreadableArgumentMessage(const QString& shown) {
    return QStringLiteral(
               "the argument \"%1\" could not be read as text (its bytes are not valid UTF-8); "
               "give paths and words as UTF-8")
        .arg(shown);
}

}  // namespace zimu
