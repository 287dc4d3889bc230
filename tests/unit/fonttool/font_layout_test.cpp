// The character set, the library layout, the two header texts and the download blocks.
#include <gtest/gtest.h>

#include <QStringList>

#include "common/gbk.h"
#include "fonttool/character_set.h"
#include "fonttool/font_generation.h"
#include "fonttool/font_library.h"
#include "fonttool/header_text.h"
#include "protocol/font_frames.h"

namespace zimu {
namespace {

TEST(CharacterSet, DefaultTextHasItsCodesAtTheirPlaces) {
    const QString text = DefaultCharacterText();
    // 323 characters, of which those at 131 to 226 appear again at 227 to 322.
    ASSERT_EQ(text.size(), 323);
    const std::vector<std::pair<int, QString>> at = {
        {0, "0"},   {15, "5"},   {25, "5"},   {30, "a"},   {60, "E"},  {61, "F"},   {82, " "},
        {83, "→"},  {109, "%"},  {110, "@"},  {118, "\\"}, {119, "|"}, {121, "～"}, {129, "…"},
        {130, "—"}, {131, "温"}, {226, "右"}, {227, "温"}, {322, "右"}};
    for (const auto& [index, character] : at) {
        EXPECT_EQ(QString(text.at(index)), character) << index;
    }
    // The 96 characters from 227 on repeat those from 131, so only 323 - 96 = 227 glyphs are
    // distinct.
    EXPECT_EQ(text.mid(227), text.mid(131, 96));
    EXPECT_EQ(DistinctGlyphCount(text), 227);
    // Line ends are dropped from the text before generation.
    EXPECT_EQ(GenerationText(QStringLiteral("01\r\n23\n4")), QStringLiteral("01234"));
}

TEST(FontLibraryLayout, OffsetsAndSizes) {
    // Small glyphs take 48 bytes and later ones 72: 226 x 48 = 10848, glyph 227 starts 48 later at
    // 10896, glyph 322 at 10896 + 95 x 72 = 17736, and 323 glyphs end at 17736 + 72 = 17808.
    EXPECT_EQ(LibrarySizeFor(323), 17808);
    EXPECT_EQ(GlyphOffset(226), 10848);
    EXPECT_EQ(GlyphOffset(227), 10896);
    EXPECT_EQ(GlyphOffset(322), 17736);
    EXPECT_EQ(LibrarySizeFor(228), 10896 + 72);
    // A text shorter than the small glyphs holds just its own glyphs.
    EXPECT_EQ(LibrarySizeFor(100), 4800);
}

TEST(HeaderText, GlyphHeaderCommentsEachGlyphAndEndsWithBrace) {
    // A zero image of full size with its first and last bytes marked, so they can be found in the
    // text.
    QByteArray image(17808, '\0');
    image[0] = static_cast<char>(0xA1);
    image[17807] = static_cast<char>(0x0F);
    const QString text = GlyphHeaderText(image, DefaultCharacterText());
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.first(), QStringLiteral("uc8 Zk16_9100K[]={"));
    const QString zeros23 = QStringLiteral("0x00,").repeated(23);
    EXPECT_EQ(lines.at(1), QStringLiteral("0xA1,") + zeros23);
    EXPECT_EQ(lines.at(2), QStringLiteral("0x00,") + zeros23 + QStringLiteral("//0[0]"));
    // 227 glyphs of two lines, 96 of three, then "};" alone after the last line end.
    ASSERT_EQ(lines.size(), 1 + 227 * 2 + 96 * 3 + 1);
    EXPECT_EQ(lines.at(2 * 118 + 2).right(9), QStringLiteral(",//\\[118]"));
    EXPECT_EQ(lines.at(1 + 227 * 2 + 1),
              QStringLiteral("0x00,") + zeros23 + QStringLiteral("//温[227]"));
    // The last data line carries the image's final byte 0F and no comment.
    EXPECT_EQ(lines.at(lines.size() - 2),
              QStringLiteral("0x00,").repeated(23) + QStringLiteral("0x0F,"));
    EXPECT_EQ(lines.last(), QStringLiteral("};"));
    // The file is GBK: "温" as CE C2.
    EXPECT_TRUE(HeaderFileBytes(text).contains(QByteArray("//\xCE\xC2[227]")));
}

TEST(HeaderText, PlainHeaderRunsTwentyFourToALineWithoutComments) {
    QByteArray image;
    // Bytes 0 to 49, so at 24 per line they fill two lines and leave 48 and 49 (0x30, 0x31) for
    // the third.
    for (int i = 0; i < 50; ++i) {
        image.append(static_cast<char>(i));
    }
    const QString text = PlainHeaderText(image);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.at(1).left(15), QStringLiteral("0x00,0x01,0x02,"));
    EXPECT_EQ(lines.at(2).right(5), QStringLiteral("0x2F,"));
    // "};" right after the last item when it did not end a line.
    EXPECT_EQ(lines.at(3), QStringLiteral("0x30,0x31,};"));
    EXPECT_FALSE(text.contains(QStringLiteral("//")));
}

TEST(HeaderText, ItemsOfTheGeneratedHeaderAreTheImage) {
    const GeneratedFont font =
        GenerateFontLibrary(DefaultCharacterText(), QStringLiteral("宋体"), false);
    ASSERT_EQ(font.library.size(), 17808);
    QByteArray items;
    QString text = font.headerText;
    qsizetype at = 0;
    while ((at = text.indexOf(QStringLiteral("0x"), at)) >= 0) {
        // Each item is the two hex digits after 0x; the loop then skips past them.
        items.append(static_cast<char>(text.mid(at + 2, 2).toInt(nullptr, 16)));
        at += 4;
    }
    // Read back in order, the items give every byte of the library.
    EXPECT_EQ(items, font.library.bytes());
}

TEST(FontFrames, BlockSevenCarriesItsBytes) {
    EXPECT_EQ(FontBlockHeader(7), QByteArray::fromHex("5A5BFF9107"));
    QByteArray image(kFontDownloadBytes, '\0');
    for (qsizetype i = 0; i < image.size(); ++i) {
        // Each 4096-byte block of the image holds its own number, so block 7 is all 07.
        image[i] = static_cast<char>(i / 4096);
    }
    const QByteArray block = FontBlockData(image, 7);
    ASSERT_EQ(block.size(), 4096);
    EXPECT_EQ(block, QByteArray(4096, '\x07'));
    // Block 7 covers bytes 7 x 4096 = 28672 to 32767.
    EXPECT_EQ(image.indexOf('\x07'), 28672);
    EXPECT_EQ(image.lastIndexOf('\x07'), 32767);
    // Only a single 0x55 byte is a block acknowledgement.
    EXPECT_TRUE(IsFontBlockAck(QByteArray("\x55", 1)));
    EXPECT_FALSE(IsFontBlockAck(QByteArray("\x88", 1)));
    EXPECT_FALSE(IsFontBlockAck(QByteArray("\x55\x55", 2)));
}

}  // namespace
}  // namespace zimu
