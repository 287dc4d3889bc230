#include "app/saved_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "app/form1.h"

namespace zimu::app {

namespace {

constexpr long long kMaxDotPixels = 265216;

std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(v) : std::nullopt;
}

}  // namespace

SavedControl listIndex(QComboBox* list) {
    return {[list] { return QString::number(list->currentIndex()); },
            [list](const QString& line) {
                const auto index = wholeNumber(line);
                if (!index || *index < 0 || *index >= list->count()) {
                    return false;
                }
                list->setCurrentIndex(*index);
                return true;
            }};
}

SavedControl checkState(QCheckBox* box) {
    return {[box] { return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); },
            [box](const QString& line) {
                const auto v = wholeNumber(line);
                if (!v || (*v != 0 && *v != 1)) {
                    return false;
                }
                box->setChecked(*v == 1);
                return true;
            }};
}

SavedControl numberField(QLineEdit* box, int min, int max) {
    return {[box] { return box->text(); },
            [box, min, max](const QString& line) {
                if (!line.isEmpty()) {
                    const auto v = wholeNumber(line);
                    if (!v || *v < min || *v > max) {
                        return false;
                    }
                }
                box->setText(line.trimmed());
                return true;
            }};
}

SavedControl dotSizeField(QLineEdit* box) {
    return {[box] { return box->text(); },
            [box](const QString& line) {
                if (!line.isEmpty()) {
                    const auto v = wholeNumber(line);
                    if (!v || *v < 0 || static_cast<long long>(*v) * *v > kMaxDotPixels) {
                        return false;
                    }
                }
                box->setText(line.trimmed());
                return true;
            }};
}

int applySavedControls(const QStringList& lines, const SavedControls& controls) {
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

QStringList savedValues(const SavedControls& controls) {
    QStringList out;
    for (const SavedControl& control : controls) {
        out << control.value();
    }
    return out;
}

SavedControls pictureSettingControls(Form1& f) {
    return {dotSizeField(f.Text12),        listIndex(f.Combo4),
            listIndex(f.Combo16),          listIndex(f.Combo15),
            listIndex(f.Combo17),          checkState(f.Check4),
            numberField(f.Text22, 0, 860), numberField(f.Text9, 0, 620),
            listIndex(f.Combo13),          numberField(f.Text23, -650, 650),
            listIndex(f.Combo27)};
}

SavedControls staticCaptionControls(Form1& f) {
    return {listIndex(f.Combo5), numberField(f.Text4, 0, 860), numberField(f.Text21, 0, 620),
            listIndex(f.Combo26), listIndex(f.Combo21)};
}

}  // namespace zimu::app
