/*
 * Maps the four caption-mode indices to their list names, font bytes and text files, and keeps the
 * state of one run in ModeTexts: each mode's text, whether it was sent, and for the static modes 2
 * and 3 the parameters they were last sent with. A mode outside 0-3 reads as empty, and writes to
 * it are ignored. SaveModeTexts runs over the modes in order and notes each write's outcome and
 * path in its SaveResult.
 */
#include "captions/mode_texts.h"

#include "captions/static_params_file.h"
#include "settings/file_names.h"
#include "settings/settings_files.h"

namespace zimu {

namespace {

// Static modes 2 and 3 use staticParams_ slots 0 and 1, at mode minus this value.
constexpr int kFirstStaticMode = 2;

// Indexed by mode number.
const std::array<QString, kCaptionModeCount> kModeNames = {
    QStringLiteral("滚动—大号字"), QStringLiteral("滚动—小号字"), QStringLiteral("静止—大号字"),
    QStringLiteral("静止—小号字")};
constexpr std::array<QLatin1String, kCaptionModeCount> kModeTextFiles = {
    files::kScrollLargeTextFile, files::kScrollSmallTextFile, files::kStaticLargeTextFile,
    files::kStaticSmallTextFile};

}  // namespace

bool IsCaptionMode(int mode) {
    return mode >= 0 && mode < kCaptionModeCount;
}

bool IsScrollMode(int mode) {
    return mode == 0 || mode == 1;
}

bool IsStaticMode(int mode) {
    return mode == 2 || mode == 3;
}

QString CaptionModeName(int mode) {
    return IsCaptionMode(mode) ? kModeNames[static_cast<std::size_t>(mode)] : QString();
}

// Any mode other than 1 or 3, out-of-range ones included, gets the large font.
std::uint8_t CaptionFontByte(int mode) {
    return mode == 1 || mode == 3 ? kSmallFont : kLargeFont;
}

QString ModeTextFileName(int mode) {
    return IsCaptionMode(mode) ? QString(kModeTextFiles[static_cast<std::size_t>(mode)])
                               : QString();
}

QString ModeTexts::text(int mode) const {
    return IsCaptionMode(mode) ? texts_[static_cast<std::size_t>(mode)] : QString();
}

void ModeTexts::setText(int mode, const QString& text) {
    if (IsCaptionMode(mode)) {
        texts_[static_cast<std::size_t>(mode)] = text;
    }
}

// Unlike setText, this also sets the sent flag, which nothing here clears again.
void ModeTexts::markSent(int mode, const QString& text) {
    if (IsCaptionMode(mode)) {
        texts_[static_cast<std::size_t>(mode)] = text;
        sent_[static_cast<std::size_t>(mode)] = true;
    }
}

bool ModeTexts::wasSent(int mode) const {
    return IsCaptionMode(mode) && sent_[static_cast<std::size_t>(mode)];
}

// Replaces the parameters recorded earlier; scroll modes and out-of-range modes are ignored.
void ModeTexts::recordStaticParams(int mode, const StaticParamsEntry& params) {
    if (IsStaticMode(mode)) {
        staticParams_[static_cast<std::size_t>(mode - kFirstStaticMode)] = params;
    }
}

// A static mode with no recorded parameters also yields an empty optional.
std::optional<StaticParamsEntry> ModeTexts::sentStaticParams(int mode) const {
    if (!IsStaticMode(mode)) {
        return std::nullopt;
    }
    return staticParams_[static_cast<std::size_t>(mode - kFirstStaticMode)];
}

// Only modes marked sent are written; a sent static mode without recorded parameters writes its
// text file alone.
SaveResult SaveModeTexts(const ProgramFolder& folder, const ModeTexts& texts) {
    SaveResult result;
    for (int mode = 0; mode < kCaptionModeCount; ++mode) {
        if (!texts.wasSent(mode)) {
            continue;
        }
        const QString textFile = ModeTextFileName(mode);
        result.note(SaveTextFile(folder, textFile, texts.text(mode)), folder.savefile(textFile));
        if (const auto params = texts.sentStaticParams(mode)) {
            result.note(SaveStaticParams(folder, mode, *params), StaticParamsFile(folder, mode));
        }
    }
    return result;
}

}  // namespace zimu
