// The usage lines and help tables made from a command's declaration.
#include <gtest/gtest.h>

#include "cli/options/help_text.h"

namespace zimu::cli {
namespace {

// The term column is as wide as the longest term, "--timeout MS" at 12 characters, so with two
// blanks before and after it each help text starts at column 16. A help line after a newline is
// indented to that column, a row with empty help gets no trailing blanks, and the result has no
// final newline.
TEST(HelpTextTest, RowsLineUpAfterTheLongestTerm) {
    EXPECT_EQ(FormatHelpRows({{"--reply N", "wait for exactly N bytes,\nor \"Err\""},
                              {"--timeout MS", "time-out"},
                              {"--zoom", ""}}),
              QStringLiteral("  --reply N     wait for exactly N bytes,\n"
                             "                or \"Err\"\n"
                             "  --timeout MS  time-out\n"
                             "  --zoom"));
    EXPECT_EQ(FormatHelpRows({}), QString());
}

TEST(HelpTextTest, OptionRowsShowTheValueName) {
    // The value name follows the option after one blank, and a null value name gives the bare
    // option. A row given no help text gets an empty one.
    const std::vector<HelpRow> rows =
        OptionRows({{"--reply", "N", "wait"}, {"--append", QString(), "add"}, {"--x", "X"}});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].term, QStringLiteral("--reply N"));
    EXPECT_EQ(rows[0].help, QStringLiteral("wait"));
    EXPECT_EQ(rows[1].term, QStringLiteral("--append"));
    EXPECT_EQ(rows[2].term, QStringLiteral("--x X"));
    EXPECT_EQ(rows[2].help, QString());
}

TEST(HelpTextTest, UsagePartsFromTheDeclaration) {
    struct Case {
        CommandArguments arguments;
        std::vector<CommandOption> options;
        QStringList parts;
    };
    // The command name comes first, then the arguments' usage, then each option in brackets; an
    // option whose name already appears in the usage is left out. Forms separated by " | " become
    // one part each, with the bar kept at the end, while on|off without blanks stays whole.
    const Case cases[] = {
        {NoArguments(), {}, {"restart"}},
        {OneOrMoreWords("HEX"),
         {{"--reply", "N"}, {"--timeout", "MS"}},
         {"restart", "HEX", "[--reply N]", "[--timeout MS]"}},
        {OptionalArgument("ADDR"), {{"--zoom", QString()}}, {"restart", "[ADDR]", "[--zoom]"}},
        // An option the arguments name already is not repeated.
        {ArgumentForms("TEXT|--file PATH", 0, CommandArguments::kAnyNumber),
         {{"--file", "PATH"}, {"--boot", QString()}},
         {"restart", "TEXT|--file PATH", "[--boot]"}},
        // A form of several words stays together.
        {ArgumentForms("list | add ADDR DESC | check ROW on|off", 1, 3),
         {},
         {"restart", "list |", "add ADDR DESC |", "check ROW on|off"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parts.join(' ').toStdString());
        EXPECT_EQ(UsageParts(QStringLiteral("restart"), c.arguments, c.options), c.parts);
    }
}

// Parts are joined by single blanks after the prefix. A part that would pass column 79 starts a
// new line, indented by the given number of blanks.
TEST(HelpTextTest, LongUsageWrapsAtColumn79UnderItsIndent) {
    const QString prefix = QStringLiteral("usage: ");
    EXPECT_EQ(WrapParts({"send", "HEX"}, prefix, 12), QStringLiteral("usage: send HEX"));
    const QStringList parts = {"send", QString(60, 'a'), QString(11, 'b'), QString(12, 'c')};
    // 7 + 4 + 1 + 60 + 1 + 11 = 84 > 79: the b's start the second line.
    EXPECT_EQ(WrapParts(parts, prefix, 12),
              QStringLiteral("usage: send ") + QString(60, 'a') + QStringLiteral("\n            ") +
                  QString(11, 'b') + QLatin1Char(' ') + QString(12, 'c'));
    // Exactly 79 columns still fit.
    const QStringList exact = {"send", QString(67, 'a')};
    EXPECT_EQ(WrapParts(exact, prefix, 12), QStringLiteral("usage: send ") + QString(67, 'a'));
    // A part longer than a line stands alone on its own line.
    const QStringList huge = {"send", QString(90, 'x'), "y"};
    // The part after an over-long one also starts a new line, so y stands alone too.
    EXPECT_EQ(WrapParts(huge, prefix, 4),
              QStringLiteral("usage: send\n    ") + QString(90, 'x') + QStringLiteral("\n    y"));
}

}  // namespace
}  // namespace zimu::cli
