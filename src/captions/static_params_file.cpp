#include "captions/static_params_file.h"

#include <QStringList>

#include <array>

#include "captions/mode_texts.h"
#include "fields/caption_fields.h"
#include "settings/file_names.h"
#include "settings/settings_files.h"

namespace zimu {

namespace {

constexpr int kLineCount = 5;

// One file line: max is used only when forUse is null, and a null typed member means the line is
// always written as the number.
struct Line {
    int StaticCaptionParams::*field;
    int max;  // a list's last index
    // A box's text as typed; nullptr for a list's index.
    QString StaticParamsEntry::*typed;
    FieldValue (*forUse)(const QString&);
};

// In file order.
const std::array<Line, kLineCount> kLines = {{
    {&StaticCaptionParams::lineSpacing, 16, nullptr, nullptr},
    {&StaticCaptionParams::horizontalOffset, 860, &StaticParamsEntry::horizontalOffsetText,
     StaticHorizontalOffsetForUse},
    {&StaticCaptionParams::verticalPosition, 620, &StaticParamsEntry::verticalPositionText,
     StaticVerticalPositionForUse},
    {&StaticCaptionParams::brightness, 4, nullptr, nullptr},
    {&StaticCaptionParams::background, 7, nullptr, nullptr},
}};

// The file's lines over current; nothing when it is missing or too short.
std::optional<StaticParamsEntry> LoadEntry(const ProgramFolder& folder, int mode,
                                           StaticParamsEntry entry) {
    if (!IsStaticMode(mode)) {
        return std::nullopt;
    }
    // Fewer than five lines gives nothing; any lines after the fifth are ignored.
    const auto lines = ReadTextLines(StaticParamsFile(folder, mode));
    if (!lines || lines->size() < kLineCount) {
        return std::nullopt;
    }
    for (qsizetype i = 0; i < kLineCount; ++i) {
        const QString text = lines->at(i).trimmed();
        const Line& line = kLines[static_cast<std::size_t>(i)];
        std::optional<int> value;
        if (line.forUse != nullptr) {
            // As typed into the box: "5.6" and "0150" are the numbers 6 and 150.
            value = line.forUse(text).value;
        } else {
            bool ok = false;
            // Parsed in base 10 after trimming: "5" is accepted, while "-1" or "17" for line
            // spacing falls outside 0-16 and fails.
            const int index = text.toInt(&ok, 10);
            if (ok && index >= 0 && index <= line.max) {
                value = index;
            }
        }
        if (!value) {
            // Lines already applied stay and later lines keep their starting values: spacing "3"
            // followed by offset "abc" gives spacing 3 and everything else from the starting
            // entry.
            break;
        }
        entry.params.*line.field = *value;
        if (line.typed != nullptr) {
            // The stored text is the trimmed line, not the parsed number.
            entry.*line.typed = text;
        }
    }
    return entry;
}

}  // namespace

// Made from values alone, the two texts are the values' decimal numbers.
StaticParamsEntry::StaticParamsEntry(const StaticCaptionParams& values)
    : StaticParamsEntry(values, QString::number(values.horizontalOffset),
                        QString::number(values.verticalPosition)) {}

StaticParamsEntry::StaticParamsEntry(const StaticCaptionParams& values,
                                     const QString& horizontalOffsetText,
                                     const QString& verticalPositionText)
    : params(values),
      horizontalOffsetText(horizontalOffsetText),
      verticalPositionText(verticalPositionText) {}

QString StaticParamsFileName(int mode) {
    if (mode == 2) {
        return files::kStaticLargeParamsFile;
    }
    return mode == 3 ? QString(files::kStaticSmallParamsFile) : QString();
}

QString StaticParamsFile(const ProgramFolder& folder, int mode) {
    return IsStaticMode(mode) ? folder.savefile(StaticParamsFileName(mode)) : QString();
}

bool SaveStaticParams(const ProgramFolder& folder, int mode, const StaticParamsEntry& entry) {
    if (!IsStaticMode(mode)) {
        return false;
    }
    QString text;
    for (const Line& line : kLines) {
        // An empty typed text falls back to the field's number, so an entry made from values
        // writes plain numbers on every line.
        const QString typed = line.typed != nullptr ? entry.*line.typed : QString();
        text += (typed.isEmpty() ? QString::number(entry.params.*line.field) : typed) +
                QStringLiteral("\r\n");
    }
    // A folder that cannot be made fails the write below, which is what is reported.
    static_cast<void>(folder.ensureSavefiles());
    return WriteText(StaticParamsFile(folder, mode), text);
}

std::optional<StaticCaptionParams> LoadStaticParams(const ProgramFolder& folder, int mode,
                                                    const StaticCaptionParams& current) {
    // The entry starts from current with number texts, and only its params are returned.
    const auto entry = LoadEntry(folder, mode, StaticParamsEntry(current));
    return entry ? std::optional(entry->params) : std::nullopt;
}

StaticParamsEntry StaticParamsOfMode(const ProgramFolder& folder, int mode) {
    // A default entry is both the starting point and what comes back when the file is missing, too
    // short, or the mode is not static.
    return LoadEntry(folder, mode, StaticParamsEntry()).value_or(StaticParamsEntry());
}

}  // namespace zimu
