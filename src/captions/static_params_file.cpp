#include "captions/static_params_file.h"

#include <QStringList>

#include <array>

#include "captions/mode_texts.h"
#include "settings/file_names.h"
#include "settings/settings_files.h"

namespace zimu {

namespace {

constexpr int kLineCount = 5;

struct Line {
    int StaticCaptionParams::*field;
    int max;
};

// In file order; the lists' last indexes and the boxes' limits.
constexpr std::array<Line, kLineCount> kLines = {{
    {&StaticCaptionParams::lineSpacing, 16},
    {&StaticCaptionParams::horizontalOffset, 860},
    {&StaticCaptionParams::verticalPosition, 620},
    {&StaticCaptionParams::brightness, 4},
    {&StaticCaptionParams::background, 7},
}};

}  // namespace

QString StaticParamsFileName(int mode) {
    if (mode == 2) {
        return files::kStaticLargeParamsFile;
    }
    return mode == 3 ? QString(files::kStaticSmallParamsFile) : QString();
}

QString StaticParamsFile(const ProgramFolder& folder, int mode) {
    return IsStaticMode(mode) ? folder.savefile(StaticParamsFileName(mode)) : QString();
}

bool SaveStaticParams(const ProgramFolder& folder, int mode, const StaticCaptionParams& params) {
    if (!IsStaticMode(mode)) {
        return false;
    }
    QString text;
    for (const Line& line : kLines) {
        text += QString::number(params.*line.field) + QStringLiteral("\r\n");
    }
    // A folder that cannot be made fails the write below, which is what is reported.
    static_cast<void>(folder.ensureSavefiles());
    return WriteText(StaticParamsFile(folder, mode), text);
}

std::optional<StaticCaptionParams> LoadStaticParams(const ProgramFolder& folder, int mode,
                                                    const StaticCaptionParams& current) {
    if (!IsStaticMode(mode)) {
        return std::nullopt;
    }
    const auto lines = ReadTextLines(StaticParamsFile(folder, mode));
    if (!lines || lines->size() < kLineCount) {
        return std::nullopt;
    }
    StaticCaptionParams params = current;
    for (qsizetype i = 0; i < kLineCount; ++i) {
        bool ok = false;
        const int value = lines->at(i).trimmed().toInt(&ok, 10);
        const Line& line = kLines[static_cast<std::size_t>(i)];
        if (!ok || value < 0 || value > line.max) {
            break;
        }
        params.*line.field = value;
    }
    return params;
}

}  // namespace zimu
