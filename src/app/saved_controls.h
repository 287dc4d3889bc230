#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "fields/field_check.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace zimu::app {

// One control whose value a settings file keeps, one line per control: a list's
// index, a check box as 0 or 1, or a text box's text.
struct SavedControl {
    std::function<QString()> value;
    // Sets the control from a stored line; false (control unchanged) when the
    // line cannot be applied (an index outside the list, a text its field refuses).
    std::function<bool(const QString&)> apply;
};
using SavedControls = std::vector<SavedControl>;

SavedControl ListIndex(QComboBox* list);
SavedControl CheckState(QCheckBox* box);
// A whole number in [min, max] or an empty text.
SavedControl NumberField(QLineEdit* box, int min, int max);
// A text that the field's own check accepts.
SavedControl CheckedField(QLineEdit* box, FieldCheck (*check)(const QString&));

// Applies lines to controls in order. Nothing is applied when there are fewer
// lines than controls; the first line that cannot be applied stops the rest.
// Returns how many controls were set.
int ApplySavedControls(const QStringList& lines, const SavedControls& controls);
QStringList SavedValues(const SavedControls& controls);

}  // namespace zimu::app
