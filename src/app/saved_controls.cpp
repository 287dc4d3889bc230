/*
 * Wraps each widget in a pair of closures. value writes the control out as one line; apply checks
 * a line and sets the control only if the check passes. SavedValues writes lines in control order
 * and ApplySavedControls reads them back by position, so both must be given the same controls in
 * the same order. The closures keep raw widget pointers and must not be called after the widgets
 * are destroyed.
 */
#include "app/saved_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <optional>

namespace zimu::app {

namespace {

// The text is trimmed and read in base 10: " 7 " gives 7, while "7a" and "" give no value.
std::optional<int> WholeNumber(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(v) : std::nullopt;
}

}  // namespace

// An empty list saves "-1", which apply rejects because negative indexes are refused.
SavedControl ListIndex(QComboBox* list) {
    return {[list] { return QString::number(list->currentIndex()); },
            [list](const QString& line) {
                const auto index = WholeNumber(line);
                if (!index || *index < 0 || *index >= list->count()) {
                    return false;
                }
                list->setCurrentIndex(*index);
                return true;
            }};
}

SavedControl CheckState(QCheckBox* box) {
    return {[box] { return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); },
            [box](const QString& line) {
                const auto v = WholeNumber(line);
                if (!v || (*v != 0 && *v != 1)) {
                    return false;
                }
                box->setChecked(*v == 1);
                return true;
            }};
}

// An empty line clears the box. Any other line must be a whole number in [min, max] and is stored
// trimmed; with 0..99, " 12" becomes "12", while "100" and a line of only spaces are refused.
SavedControl NumberField(QLineEdit* box, int min, int max) {
    return {[box] { return box->text(); },
            [box, min, max](const QString& line) {
                if (!line.isEmpty()) {
                    const auto v = WholeNumber(line);
                    if (!v || *v < min || *v > max) {
                        return false;
                    }
                }
                box->setText(line.trimmed());
                return true;
            }};
}

SavedControl CheckedField(QLineEdit* box, FieldCheck (*check)(const QString&)) {
    return {[box] { return box->text(); },
            [box, check](const QString& line) {
                if (!check(line).accepted) {
                    return false;
                }
                // Unlike NumberField, the line is stored exactly as the check saw it, without
                // trimming.
                box->setText(line);
                return true;
            }};
}

// Surplus lines are ignored. Controls applied before a refusal stay set: with three controls where
// the second line is refused, the first control is set and 1 is returned.
int ApplySavedControls(const QStringList& lines, const SavedControls& controls) {
    if (lines.size() < static_cast<qsizetype>(controls.size())) {
        return 0;
    }
    int applied = 0;
    for (const SavedControl& control : controls) {
        if (!control.apply(lines.at(applied))) {
            break;
        }
        ++applied;
    }
    return applied;
}

QStringList SavedValues(const SavedControls& controls) {
    QStringList out;
    for (const SavedControl& control : controls) {
        out << control.value();
    }
    return out;
}

}  // namespace zimu::app
