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

// A static mode's parameters as the panel holds them: the values sent, and the
// texts of "水平偏移" and "垂直位置" as typed ("5.6", "0150"), which the file keeps
// as they are. Made from values alone, the texts are their numbers.
struct StaticParamsEntry {
    StaticParamsEntry(const StaticCaptionParams& values = {});  // NOLINT: values are an entry
    StaticParamsEntry(const StaticCaptionParams& values, const QString& horizontalOffsetText,
                      const QString& verticalPositionText);

    StaticCaptionParams params;
    QString horizontalOffsetText;
    QString verticalPositionText;

    bool operator==(const StaticParamsEntry&) const = default;
};

// Replaces the mode's file with the entry (lines 2 and 3 as typed). False when it
// could not be written.
[[nodiscard]] bool SaveStaticParams(const ProgramFolder& folder, int mode,
                                    const StaticParamsEntry& entry);

// The mode's saved parameters applied over current, line by line as the panel
// takes them: a line outside its field's range stops the rest (lines 2 and 3 as
// their boxes take them when sending: "5.6" is 6). Nothing when the file is
// missing or holds fewer than five lines.
std::optional<StaticCaptionParams> LoadStaticParams(const ProgramFolder& folder, int mode,
                                                    const StaticCaptionParams& current = {});

// What the panel (and zimu-cli) start a static mode's send from: the mode's file
// over the panel's initial values (5, "5", "150", 0, 6), the texts of lines 2 and 3
// as stored; the initial values alone when the file is missing or too short.
StaticParamsEntry StaticParamsOfMode(const ProgramFolder& folder, int mode);

}  // namespace zimu
