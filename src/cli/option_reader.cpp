/*
 * Each reader method returns at once when an earlier option has already failed or its own option
 * is absent. The target then keeps the caller's default, and only the first problem's message
 * survives.
 */
#include "cli/option_reader.h"

#include "cli/options/global_options.h"

namespace zimu::cli {

void OptionReader::field(const QString& option, FieldCheck (*check)(const QString&),
                         QString& text) {
    if (!error_.isEmpty() || !args_.has(option)) {
        return;
    }
    const QString value = args_.value(option);
    const FieldCheck result = check(value);
    if (!result.accepted) {
        error_ = QStringLiteral("%1 %2: %3").arg(option, value, result.message);
        return;
    }
    text = value;
}

void OptionReader::number(const QString& option, int low, int high, int& value) {
    if (!error_.isEmpty() || !args_.has(option)) {
        return;
    }
    const auto parsed = ParseDecimal(args_.value(option));
    if (!parsed || *parsed < low || *parsed > high) {
        error_ =
            QStringLiteral("%1 needs a whole number from %2 to %3").arg(option).arg(low).arg(high);
        return;
    }
    value = static_cast<int>(*parsed);
}

void OptionReader::choice(const QString& option, const QStringList& words, int& value) {
    if (!error_.isEmpty() || !args_.has(option)) {
        return;
    }
    // The text is lowered before the lookup, so "--colour BLACK" finds "black" at index 1; the
    // words must be listed in lower case.
    const QString text = args_.value(option).toLower();
    const qsizetype index = words.indexOf(text);
    if (index >= 0) {
        value = static_cast<int>(index);
        return;
    }
    // When the text is not one of the words, the index itself is tried: "--colour 0" gives 0 and
    // "--colour 2" fails. The number message is then replaced by "--colour needs white|black".
    number(option, 0, static_cast<int>(words.size()) - 1, value);
    if (!error_.isEmpty()) {
        error_ = QStringLiteral("%1 needs %2").arg(option, words.join(QLatin1Char('|')));
    }
}

}  // namespace zimu::cli
