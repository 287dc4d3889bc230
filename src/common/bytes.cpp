/*
 * Hex text conversion both ways and the XOR check byte for frames. ParseHex reads in one pass,
 * keeping a pending high nibble and a flag for the start of a token, so it accepts mixed
 * separators and 0x prefixes without splitting the text first.
 */
#include "common/bytes.h"

namespace zimu {

namespace {

// Returns 0 to 15 for a hex digit of either case and -1 for anything else, which ParseHex treats
// as a refusal.
int HexDigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (u >= u'a' && u <= u'f') {
        return u - u'a' + 10;
    }
    if (u >= u'A' && u <= u'F') {
        return u - u'A' + 10;
    }
    return -1;
}

bool IsSeparator(QChar c) {
    // isSpace also covers tabs and newlines, so pasted multi-line text parses.
    return c.isSpace() || c == u'-' || c == u':' || c == u',' || c == u';';
}

}  // namespace

QString ToHex(const QByteArray& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    QString text;
    text.reserve(bytes.size() * 2);
    for (const char byte : bytes) {
        const auto value = static_cast<quint8>(byte);
        // High nibble first: 0xA0 gives 'A' then '0'.
        text.append(QLatin1Char(kDigits[value >> 4]));
        text.append(QLatin1Char(kDigits[value & 0x0F]));
    }
    return text;
}

std::optional<QByteArray> ParseHex(const QString& text) {
    QByteArray bytes;
    int pendingHighNibble = -1;
    bool atTokenStart = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (IsSeparator(c)) {
            atTokenStart = true;
            continue;
        }
        // A "0x" prefix is only a prefix at the start of a token: "0x5A", not "5A0x".
        if (atTokenStart && c == u'0' && i + 1 < text.size() &&
            (text.at(i + 1) == u'x' || text.at(i + 1) == u'X')) {
            // Skips the 'x' here and the loop's increment moves past it; a bare "0x" with no
            // digits adds nothing and is not an error.
            ++i;
            atTokenStart = false;
            continue;
        }
        atTokenStart = false;
        const int value = HexDigitValue(c);
        if (value < 0) {
            return std::nullopt;
        }
        // Separators do not end a byte: "5 A" gives the one byte 0x5A, so only the total digit
        // count has to be even.
        if (pendingHighNibble < 0) {
            pendingHighNibble = value;
        } else {
            bytes.append(static_cast<char>((pendingHighNibble << 4) | value));
            pendingHighNibble = -1;
        }
    }
    // A leftover nibble means an odd digit count, as in "5A5", which is refused rather than
    // padded; empty text gives an empty array, not nothing.
    if (pendingHighNibble >= 0) {
        return std::nullopt;
    }
    return bytes;
}

quint8 XorBytes(const QByteArray& bytes, qsizetype begin, qsizetype end) {
    // A negative or too large end means the whole array and a negative begin means 0; an empty or
    // reversed range gives 0. Example: {0x5A, 0x0F} gives 0x55.
    if (end < 0 || end > bytes.size()) {
        end = bytes.size();
    }
    quint8 check = 0;
    for (qsizetype i = qMax<qsizetype>(begin, 0); i < end; ++i) {
        check ^= static_cast<quint8>(bytes.at(i));
    }
    return check;
}

}  // namespace zimu
