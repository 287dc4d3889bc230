/*
 * Checks the byte helpers: ToHex prints two uppercase digits per byte, ParseHex reads typed hex
 * with separators and 0x prefixes or refuses it, and XorBytes folds a range of bytes with XOR.
 */
#include <gtest/gtest.h>

#include "common/bytes.h"

namespace zimu {
namespace {

TEST(ToHex, TwoUppercaseDigitsPerByteWithoutSeparators) {
    EXPECT_EQ(ToHex(QByteArray::fromHex("88")), QStringLiteral("88"));
    EXPECT_EQ(ToHex(QByteArray::fromHex("05a0")), QStringLiteral("05A0"));
    EXPECT_EQ(ToHex(QByteArray::fromHex("0a000f")), QStringLiteral("0A000F"));
    EXPECT_EQ(ToHex(QByteArray()), QString());
}

TEST(ParseHex, AcceptsWhatAnOperatorTypes) {
    struct Case {
        const char* text;
        std::optional<QByteArray> expected;
    };
    // Every accepted spelling below must give these four bytes. Empty text gives an empty array,
    // not nullopt.
    const QByteArray frame = QByteArray::fromHex("5A5BFF10");
    const Case cases[] = {
        {"5A5BFF10", frame},         {"5A 5B FF 10", frame},
        {"5a-5b:ff,10", frame},      {"0x5A 0x5B 0XFF 0x10", frame},
        {"  5A5B\tFF10\r\n", frame}, {"", QByteArray()},
        {"00", QByteArray(1, '\0')}, {"5A5", std::nullopt},  // odd number of digits
        {"5G", std::nullopt},                                // not a hex digit
        {"5A0x5B", std::nullopt},                            // "0x" inside a token is not a prefix
        {"5A 5B!", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseHex(QString::fromLatin1(c.text)), c.expected) << c.text;
    }
}

TEST(XorBytes, CoversTheGivenRange) {
    const QByteArray bytes = QByteArray::fromHex("5A5B01F00F");
    EXPECT_EQ(XorBytes(bytes), 0x5A ^ 0x5B ^ 0x01 ^ 0xF0 ^ 0x0F);
    // The second argument is the first index and the optional third the end, which is not
    // included. From index 3 gives F0 ^ 0F = FF, and indices 2 and 3 give 01 ^ F0 = F1.
    EXPECT_EQ(XorBytes(bytes, 3), 0xFF);
    EXPECT_EQ(XorBytes(bytes, 2, 4), 0xF1);
    EXPECT_EQ(XorBytes(QByteArray()), 0);
}

}  // namespace
}  // namespace zimu
