// A command's words read against its declared options and arguments.
#include <gtest/gtest.h>

#include "cli/options/command_args.h"

namespace zimu::cli {
namespace {

// --reply takes a value shown as N; --zoom has an empty value name, so it is a flag.
const std::vector<CommandOption> kOptions = {{QStringLiteral("--reply"), QStringLiteral("N")},
                                             {QStringLiteral("--zoom"), QString()}};

// An empty error means the parse must succeed, and the positionals, values and flags are compared
// only in that case.
struct Case {
    CommandArguments arguments;
    QStringList words;
    QStringList positionals;
    std::map<QString, QString> values;
    QStringList flags;
    QString error;
};

TEST(CommandArgsTest, OptionsFlagsAndPositionals) {
    // At least one positional word and no upper bound.
    const CommandArguments hex = OneOrMoreWords(QStringLiteral("HEX"));
    const QString wrongCount = QStringLiteral("send: wrong number of arguments");
    // Options may come before or between positionals, in either the two-word or the = form, and
    // "--reply=" stores an empty value. "--" makes every later word positional. Each error starts
    // with the command name given to the parser, and a missing value is reported with the option's
    // value name, as in "needs N".
    const Case cases[] = {
        {hex, {"5A", "--reply", "3"}, {"5A"}, {{"--reply", "3"}}, {}, ""},
        {hex, {"--reply=3", "5A", "5B"}, {"5A", "5B"}, {{"--reply", "3"}}, {}, ""},
        {hex, {"--reply=", "5A"}, {"5A"}, {{"--reply", ""}}, {}, ""},
        {hex, {"5A", "--zoom"}, {"5A"}, {}, {"--zoom"}, ""},
        {hex, {"-5", "-"}, {"-5", "-"}, {}, {}, ""},  // a negative number and "-" are words
        {hex, {"5A", "--", "--zoom", "-h"}, {"5A", "--zoom", "-h"}, {}, {}, ""},
        {hex, {"5A", "--zoom=1"}, {}, {}, {}, "send: --zoom takes no value"},
        {hex, {"5A", "--reply"}, {}, {}, {}, "send: --reply needs N"},
        {hex, {"5A", "--bogus=2"}, {}, {}, {}, "send: unknown option --bogus"},
        // The number of positionals comes from the declared arguments.
        {hex, {}, {}, {}, {}, wrongCount},
        {hex, {"--reply", "3"}, {}, {}, {}, wrongCount},
        {NoArguments(), {}, {}, {}, {}, ""},
        {NoArguments(), {"extra"}, {}, {}, {}, wrongCount},
        {OneArgument("ADDR"), {"7"}, {"7"}, {}, {}, ""},
        {OneArgument("ADDR"), {}, {}, {}, {}, wrongCount},
        {OneArgument("ADDR"), {"7", "8"}, {}, {}, {}, wrongCount},
        {OptionalArgument("ADDR"), {}, {}, {}, {}, ""},
        {OptionalArgument("ADDR"), {"7", "8"}, {}, {}, {}, wrongCount},
        {ArgumentForms("list | add ADDR DESC", 1, 3),
         {"add", "7", "x"},
         {"add", "7", "x"},
         {},
         {},
         ""},
        {ArgumentForms("list | add ADDR DESC", 1, 3),
         {"add", "7", "x", "y"},
         {},
         {},
         {},
         wrongCount},
        {ArgumentForms("TEXT|--file PATH", 0, CommandArguments::kAnyNumber), {}, {}, {}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.join(' ').toStdString());
        // Options are matched against kOptions, and the number of positionals is checked against
        // the arguments' min and max. So ArgumentForms with 1 to 3 refuses four words, whatever
        // its usage text says.
        const ArgsParse parse =
            ParseCommandArgs(QStringLiteral("send"), kOptions, c.arguments, c.words);
        EXPECT_EQ(parse.error, c.error);
        // After an error the parsed arguments are not compared.
        if (c.error.isEmpty()) {
            EXPECT_EQ(parse.args.positionals, c.positionals);
            EXPECT_EQ(parse.args.values, c.values);
            EXPECT_EQ(parse.args.flags, c.flags);
        }
    }
}

// An optional argument's usage is wrapped in brackets; min and max bound the number of positionals
// the parser accepts.
TEST(CommandArgsTest, ArgumentShapesCountTheirWords) {
    const CommandArguments one = OneArgument("ADDR");
    EXPECT_EQ(one.usage, QStringLiteral("ADDR"));
    EXPECT_EQ(one.min, 1);
    EXPECT_EQ(one.max, 1);
    const CommandArguments optional = OptionalArgument("ADDR");
    EXPECT_EQ(optional.usage, QStringLiteral("[ADDR]"));
    EXPECT_EQ(optional.min, 0);
    EXPECT_EQ(optional.max, 1);
    const CommandArguments words = OneOrMoreWords("TEXT");
    EXPECT_EQ(words.usage, QStringLiteral("TEXT"));
    EXPECT_EQ(words.min, 1);
    EXPECT_EQ(words.max, CommandArguments::kAnyNumber);
}

// Only --help or -h before a "--" asks for help; the bare word help is an ordinary word.
TEST(CommandArgsTest, HelpIsAskedBeforeAnyDoubleDash) {
    EXPECT_TRUE(AsksForHelp({"5A", "--help"}));
    EXPECT_TRUE(AsksForHelp({"-h"}));
    EXPECT_FALSE(AsksForHelp({"--", "--help"}));
    EXPECT_FALSE(AsksForHelp({"help"}));
    EXPECT_FALSE(AsksForHelp({}));
}

}  // namespace
}  // namespace zimu::cli
