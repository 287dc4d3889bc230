/*
 * Formats help output: two-column tables of terms and their help, the rows for a command's
 * options, and usage lines split into parts and wrapped at kLineWidth.
 */
#include "cli/options/help_text.h"

#include <QRegularExpression>

#include <algorithm>

namespace zimu::cli {

namespace {

constexpr int kLineWidth = 79;

bool ArgumentsName(const CommandArguments& arguments, const QString& option) {
    static const QRegularExpression separators(QStringLiteral("[ |]"));
    // Splitting at blanks and '|' lets "TEXT|--file PATH" yield "--file" as a word of its own.
    return arguments.usage.split(separators, Qt::SkipEmptyParts).contains(option);
}

}  // namespace

QString FormatHelpRows(const std::vector<HelpRow>& rows) {
    qsizetype width = 0;
    for (const HelpRow& row : rows) {
        width = std::max(width, row.term.size());
    }
    // Terms are indented by two and padded to width + 2, so help starts at column width + 4, and
    // continuation lines get that many blanks. A longest term "--height-limit N" of 16 characters
    // puts every help at column 20.
    const QString indent(width + 4, QLatin1Char(' '));
    QStringList lines;
    for (const HelpRow& row : rows) {
        const QStringList helpLines = row.help.split(QLatin1Char('\n'));
        // A row with empty help prints only the term, with no padding.
        lines << (row.help.isEmpty() ? QStringLiteral("  ") + row.term
                                     : QStringLiteral("  ") + row.term.leftJustified(width + 2) +
                                           helpLines.first());
        for (qsizetype i = 1; i < helpLines.size(); ++i) {
            lines << indent + helpLines[i];
        }
    }
    return lines.join(QLatin1Char('\n'));
}

std::vector<HelpRow> OptionRows(const std::vector<CommandOption>& options) {
    std::vector<HelpRow> rows;
    for (const CommandOption& option : options) {
        const QString term = option.valueName.isEmpty()
                                 ? option.name
                                 : option.name + QLatin1Char(' ') + option.valueName;
        rows.push_back({term, option.help});
    }
    return rows;
}

QStringList UsageParts(const QString& name, const CommandArguments& arguments,
                       const std::vector<CommandOption>& options) {
    QStringList parts{name};
    // A form of several words ("add ADDR DESC |") stays on one line.
    const QStringList forms = arguments.usage.split(QStringLiteral(" | "), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < forms.size(); ++i) {
        // Every form but the last keeps its " |", so a wrap falls after the bar and never splits a
        // form such as "add ADDR DESC".
        parts << (i + 1 < forms.size() ? forms[i] + QStringLiteral(" |") : forms[i]);
    }
    for (const CommandOption& option : options) {
        // An option the usage already names is not repeated as "[--file PATH]".
        if (ArgumentsName(arguments, option.name)) {
            continue;
        }
        const QString inner = option.valueName.isEmpty()
                                  ? option.name
                                  : option.name + QLatin1Char(' ') + option.valueName;
        parts << QLatin1Char('[') + inner + QLatin1Char(']');
    }
    return parts;
}

QString WrapParts(const QStringList& parts, const QString& prefix, int indent) {
    QString text = prefix;
    qsizetype lineStart = 0;
    bool lineEmpty = true;
    for (const QString& part : parts) {
        // lineStart is taken before the indent, so the indent counts toward the new line's width.
        // A part is never moved off an empty line, so a part longer than the width stands alone
        // past column 79. A line of 70 characters and a part of 9 give 70 + 1 + 9 = 80, which
        // wraps.
        if (!lineEmpty && text.size() - lineStart + 1 + part.size() > kLineWidth) {
            text += QLatin1Char('\n');
            lineStart = text.size();
            text += QString(indent, QLatin1Char(' '));
            lineEmpty = true;
        }
        if (!lineEmpty) {
            text += QLatin1Char(' ');
        }
        text += part;
        lineEmpty = false;
    }
    return text;
}

}  // namespace zimu::cli
