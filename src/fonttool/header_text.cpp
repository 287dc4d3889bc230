/*
 * Builds the firmware's header text from a font-library image, in two layouts, and turns it into
 * the file's bytes. A HeaderWriter writes into one QString sized in advance, copying each byte's
 * five-character "0xHH," item from the table Items() builds once, and grows the buffer only when
 * the estimate falls short. GlyphHeaderText walks the image glyph by glyph through GlyphOffset and
 * GlyphByteCount and adds a character comment inside each glyph; PlainHeaderText runs straight
 * through the bytes. Both open with Head, close with "};" and end with finish, which trims the
 * unused tail.
 */
#include "fonttool/header_text.h"

#include <algorithm>
#include <array>

#include "common/gbk.h"
#include "fonttool/font_library.h"

namespace zimu {

namespace {

constexpr int kItemsPerLine = 24;
constexpr int kItemChars = 5;  // "0xHH,"

using Item = std::array<QChar, kItemChars>;

// "0x00," ... "0xFF,": every item's text, made once.
const std::array<Item, 256>& Items() {
    // A function-local static: the table is built on the first call only, and later calls return
    // the same array.
    static const std::array<Item, 256> items = [] {
        static const char16_t digits[] = u"0123456789ABCDEF";
        std::array<Item, 256> made{};
        for (int byte = 0; byte < 256; ++byte) {
            // The high nibble picks the third character and the low nibble the fourth: 0xA7
            // becomes "0xA7,".
            made.at(byte) = {QChar(u'0'), QChar(u'x'), QChar(digits[byte >> 4]),
                             QChar(digits[byte & 0x0F]), QChar(u',')};
        }
        return made;
    }();
    return items;
}

// The header's text written straight into a buffer sized once: "0xHH," items, line
// ends, comments. Appending item by item to a QString cost as much as drawing the glyphs.
class HeaderWriter {
  public:
    // The buffer gets its full length at once; at_ marks the next character to write, and finish
    // cuts off whatever was never written.
    explicit HeaderWriter(qsizetype capacity) {
        text_.resize(capacity);
        at_ = text_.data();
    }
    void append(QStringView piece) {
        grow(piece.size());
        at_ = std::copy(piece.begin(), piece.end(), at_);
    }
    void item(quint8 byte) {
        grow(kItemChars);
        at_ = std::copy_n(items_[byte].data(), kItemChars, at_);
    }
    void lineEnd() { append(u"\r\n"); }
    QString finish() {
        // finish must be the last call: it cuts the text to the characters written and moves it
        // out of the writer.
        text_.truncate(at_ - text_.constData());
        return std::move(text_);
    }

  private:
    // Grows to twice the needed length: used 100, more 5, size 103 gives 210. at_ is set again
    // afterwards because resize may move the characters.
    void grow(qsizetype more) {
        const qsizetype used = at_ - text_.constData();
        if (used + more > text_.size()) {
            text_.resize(2 * (used + more));
            at_ = text_.data() + used;
        }
    }
    const std::array<Item, 256>& items_ = Items();
    QString text_;
    QChar* at_ = nullptr;
};

void Head(HeaderWriter& writer) {
    writer.append(u"uc8 Zk16_9100K[]={");
    writer.lineEnd();
}

}  // namespace

QString GlyphHeaderText(const QByteArray& image, const QString& characterText) {
    // Items, two line ends a small glyph (three a large one) and a comment of at most
    // 16 characters a glyph.
    HeaderWriter writer(32 + image.size() * (kItemChars + 1) + characterText.size() * 24);
    Head(writer);
    for (int n = 0; n < characterText.size(); ++n) {
        const qsizetype offset = GlyphOffset(n);
        const int count = GlyphByteCount(n);
        // A glyph that runs past the end of the image gives only the bytes that exist, so a short
        // image gives a short last glyph.
        for (int i = 0; i < count && offset + i < image.size(); ++i) {
            writer.item(static_cast<quint8>(image.at(offset + i)));
            if ((i + 1) % kItemsPerLine == 0) {
                // The comment is written only when the glyph's kSmallGlyphBytes-th byte closes a
                // line of 24, and it goes before that line's end.
                if (i + 1 == kSmallGlyphBytes) {
                    writer.append(u"//");
                    // One UTF-16 unit of the character text at index n, so glyph n is named by the
                    // text's n-th unit.
                    writer.append(QStringView(characterText).mid(n, 1));
                    writer.append(u"[");
                    writer.append(QString::number(n));
                    writer.append(u"]");
                }
                writer.lineEnd();
            }
        }
    }
    writer.append(u"};");
    return writer.finish();
}

QString PlainHeaderText(const QByteArray& image) {
    HeaderWriter writer(32 + image.size() * (kItemChars + 1));
    Head(writer);
    for (qsizetype i = 0; i < image.size(); ++i) {
        writer.item(static_cast<quint8>(image.at(i)));
        // A line break after every 24th byte: the last line may be shorter, and its last item
        // keeps its comma.
        if ((i + 1) % kItemsPerLine == 0) {
            writer.lineEnd();
        }
    }
    writer.append(u"};");
    return writer.finish();
}

QByteArray HeaderFileBytes(const QString& text) {
    return EncodeGbk(text);
}

}  // namespace zimu
