/*
 * Converts between QString and GBK bytes through iconv's CP936, with UTF-32LE as the form on the
 * Unicode side so every character is exactly four bytes. The public functions loop over
 * Converter::convert, and at each stop put '?' or U+FFFD in place of the offending input and
 * resume after it. The two fallback decoders choose between GBK and UTF-8 by which one decodes
 * without error, and differ in which they try first. IsGbkEncodable asks for a clean encode whose
 * decode gives back the same text.
 */
#include "common/gbk.h"

#include <QList>
#include <QStringDecoder>

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace zimu {

namespace {

// One iconv descriptor per direction and thread, reset before every conversion.
class Converter {
  public:
    // iconv_open returns (iconv_t)-1 on failure; every caller checks valid() before converting.
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (valid()) {
            iconv_close(cd_);
        }
    }
    // A copy would close the same descriptor a second time.
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as possible; returns errno of the stop (0 when all input was used).
    int convert(const char*& in, size_t& inLeft, std::vector<char>& out) {
        // Null arguments return the descriptor to its initial shift state, so a stop in an earlier
        // call cannot carry into this one.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0) {
            // Output goes through a 1024-byte buffer; E2BIG only means the buffer filled, so its
            // contents are kept and the loop goes on.
            char buffer[1024];
            char* outPtr = buffer;
            size_t outLeft = sizeof buffer;
            char* inPtr = const_cast<char*>(in);
            const size_t result = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
            // errno is read at once, before another call can overwrite it; `in` is moved past what
            // iconv consumed even when it stopped, so the caller sees exactly where.
            const int error = result == static_cast<size_t>(-1) ? errno : 0;
            in = inPtr;
            out.insert(out.end(), buffer, outPtr);
            // Any other stop, such as EILSEQ or EINVAL, returns with `in` at the bad or incomplete
            // sequence and the output before it already appended.
            if (error != 0 && error != E2BIG) {
                return error;
            }
        }
        return 0;
    }

  private:
    iconv_t cd_;
};

Converter& Encoder() {
    // Four bytes per input character let EncodeGbk skip exactly one character after a stop.
    thread_local Converter converter("CP936", "UTF-32LE");
    return converter;
}

Converter& Decoder() {
    thread_local Converter converter("UTF-32LE", "CP936");
    return converter;
}

std::vector<char> ToUtf32(const QString& text) {
    const QList<uint> codePoints = text.toUcs4();
    std::vector<char> bytes;
    bytes.reserve(codePoints.size() * 4);
    for (const uint cp : codePoints) {
        // Least significant byte first, as UTF-32LE needs: U+4E2D becomes 2D 4E 00 00.
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<char>((cp >> shift) & 0xFF));
        }
    }
    return bytes;
}

QString FromUtf32(const std::vector<char>& bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size() / 4));
    // Only whole four-byte groups are read; a trailing partial group is dropped.
    for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
        char32_t cp = 0;
        // Assembles from the last byte down to the first, undoing the little-endian order.
        for (int k = 3; k >= 0; --k) {
            cp = (cp << 8) | static_cast<unsigned char>(bytes[i + static_cast<size_t>(k)]);
        }
        text.append(QString::fromUcs4(&cp, 1));
    }
    return text;
}

}  // namespace

QByteArray EncodeGbk(const QString& text) {
    const std::vector<char> utf32 = ToUtf32(text);
    const char* in = utf32.data();
    size_t inLeft = utf32.size();
    std::vector<char> out;
    Converter& converter = Encoder();
    if (!converter.valid()) {
        // Without a working converter each character becomes one '?': the UTF-32 byte count
        // divided by four.
        return QByteArray(static_cast<qsizetype>(inLeft / 4), '?');
    }
    while (inLeft > 0) {
        // convert returns 0 only once all input has been used.
        if (converter.convert(in, inLeft, out) == 0) {
            break;
        }
        // The character at `in` has no GBK code (or is a lone surrogate): one '?' for it.
        out.push_back('?');
        // At most one four-byte character is skipped; the smaller count keeps a partial tail from
        // running past the end.
        const size_t skip = inLeft < 4 ? inLeft : 4;
        in += skip;
        inLeft -= skip;
    }
    return QByteArray(out.data(), static_cast<qsizetype>(out.size()));
}

QString DecodeGbk(const QByteArray& bytes) {
    const char* in = bytes.constData();
    size_t inLeft = static_cast<size_t>(bytes.size());
    Converter& converter = Decoder();
    if (!converter.valid()) {
        // Without a working converter each input byte becomes one replacement character.
        return QString(bytes.size(), QChar::ReplacementCharacter);
    }
    QString text;
    std::vector<char> out;
    while (inLeft > 0) {
        if (converter.convert(in, inLeft, out) == 0) {
            break;
        }
        // Invalid or truncated sequence: replace its first byte and resume after it.
        text.append(FromUtf32(out));
        // Cleared after each flush, because convert appends and would otherwise repeat this text
        // at the next flush.
        out.clear();
        text.append(QChar::ReplacementCharacter);
        ++in;
        --inLeft;
    }
    // The output of the last, successful convert is not flushed inside the loop, so it is added
    // here; empty input adds nothing.
    text.append(FromUtf32(out));
    return text;
}

QString DecodeGbkOrUtf8(const QByteArray& bytes) {
    static const QByteArray utf8Bom("\xEF\xBB\xBF");
    // A UTF-8 byte order mark decides outright, and the mark itself is dropped.
    if (bytes.startsWith(utf8Bom)) {
        return QString::fromUtf8(bytes.mid(utf8Bom.size()));
    }
    const QString gbk = DecodeGbk(bytes);
    // GBK wins whenever it decodes without a replacement; UTF-8 is tried only otherwise, and if it
    // fails too the GBK text with its replacements is returned.
    if (!gbk.contains(QChar::ReplacementCharacter)) {
        return gbk;
    }
    // Stateless, so an incomplete sequence at the end counts as an error instead of being held
    // back for more input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? gbk : text;
}

QString DecodeUtf8OrGbk(const QByteArray& bytes) {
    static const QByteArray utf8Bom("\xEF\xBB\xBF");
    // UTF-8 is tried first here, on the bytes after any mark; when it fails, GBK decodes the full
    // bytes, mark included.
    const QByteArray body = bytes.startsWith(utf8Bom) ? bytes.mid(utf8Bom.size()) : bytes;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(body);
    return utf8.hasError() ? DecodeGbk(bytes) : text;
}

bool IsGbkEncodable(const QString& text) {
    const std::vector<char> utf32 = ToUtf32(text);
    const char* in = utf32.data();
    size_t inLeft = utf32.size();
    std::vector<char> out;
    Converter& converter = Encoder();
    // Any stop means some character has no GBK code.
    if (!converter.valid() || converter.convert(in, inLeft, out) != 0) {
        return false;
    }
    // The decode has to give back the same text, so a character that encodes but returns as
    // something else is refused as well.
    return DecodeGbk(QByteArray(out.data(), static_cast<qsizetype>(out.size()))) == text;
}

}  // namespace zimu
