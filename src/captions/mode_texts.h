#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

#include "captions/static_params_file.h"
#include "protocol/caption_frames.h"
#include "settings/program_folder.h"
#include "settings/save_result.h"

namespace zimu {

// The caption modes of the send-mode list: 0 "滚动—大号字", 1 "滚动—小号字",
// 2 "静止—大号字", 3 "静止—小号字".
inline constexpr int kCaptionModeCount = 4;
bool IsCaptionMode(int mode);
bool IsScrollMode(int mode);  // 0 or 1
bool IsStaticMode(int mode);  // 2 or 3
// The mode list's entry; empty for a mode that is not a caption mode.
QString CaptionModeName(int mode);
// The built-in font of a caption mode: large for 0 and 2, small for 1 and 3.
std::uint8_t CaptionFontByte(int mode);
// The file of a caption mode's saved text in "savefiles": "Fszk_Gdd.TXT",
// "Fszk_Gdx.TXT", "Fszk_jzd.TXT", "Fszk_jzx.TXT"; empty for any other mode.
QString ModeTextFileName(int mode);

// The caption editor's text of each caption mode, whether it was sent in this run,
// and the parameters each static mode's last caption was sent with.
class ModeTexts {
  public:
    // Empty for a mode that is not a caption mode.
    QString text(int mode) const;
    // Fills a slot (start-up, the mode panels); other modes are ignored.
    void setText(int mode, const QString& text);
    // The editor changed while mode was the send mode: its slot follows the editor;
    // in the other modes nothing is kept.
    void editorChanged(int currentMode, const QString& text) { setText(currentMode, text); }

    // After a send: the slot holds the text as typed and counts as sent.
    void markSent(int mode, const QString& text);
    bool wasSent(int mode) const;

    // A static mode's parameters as its last caption was sent (the boxes as typed).
    void recordStaticParams(int mode, const StaticParamsEntry& params);
    std::optional<StaticParamsEntry> sentStaticParams(int mode) const;

  private:
    std::array<QString, kCaptionModeCount> texts_;
    std::array<bool, kCaptionModeCount> sent_{};
    std::array<std::optional<StaticParamsEntry>, 2> staticParams_;
};

// At the end of a run: each sent slot whose text is not empty replaces its file
// (GBK, the text as typed, no line end added), in mode order; each sent static
// slot also rewrites its parameter file. The files that could not be written are
// returned; the others are written all the same.
SaveResult SaveModeTexts(const ProgramFolder& folder, const ModeTexts& texts);

}  // namespace zimu
