#pragma once

#include <QString>

#include <optional>

#include "protocol/caption_frames.h"
#include "settings/program_folder.h"

namespace zimu {

// The static caption parameters of each font size, kept in "savefiles":
// "jz_zkda_cs.txt" (mode 2) and "jz_zkxia_cs.txt" (mode 3). Five decimal lines,
// each ended by CR LF: line spacing, horizontal offset, vertical position,
// brightness, background.

// The file of a static mode; empty for any other mode.
QString StaticParamsFileName(int mode);
// Its path in folder's "savefiles"; empty for any other mode.
QString StaticParamsFile(const ProgramFolder& folder, int mode);

// Replaces the mode's file with params. False when it could not be written.
[[nodiscard]] bool SaveStaticParams(const ProgramFolder& folder, int mode,
                                    const StaticCaptionParams& params);

// The mode's saved parameters applied over current, line by line as the panel
// takes them: a line outside its field's range stops the rest. Nothing when the
// file is missing or holds fewer than five lines.
std::optional<StaticCaptionParams> LoadStaticParams(const ProgramFolder& folder, int mode,
                                                    const StaticCaptionParams& current = {});

}  // namespace zimu
