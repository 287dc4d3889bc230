#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "cli/command.h"
#include "fields/download_fields.h"
#include "graphics/character_download.h"

namespace zimu::cli {

// The fields of the static-graphics panel as options of `picture` and `chars`,
// with the window's defaults and their help. Each given value passes the check the window runs
// when the field is typed; the download itself refuses what cannot be sent.
std::vector<CommandOption> PictureCommandOptions();
std::vector<CommandOption> CharsCommandOptions();

// The panel from the options, or the message that makes the invocation wrong.
struct PictureOptions {
    PicturePanel panel;
    QString previewPath;  // --preview: write the packed dots here, send nothing
    QString error;
};
PictureOptions ReadPictureOptions(const CommandArgs& args);

// The number fields as texts (read into values at sending time), the rest of the
// download as values; the caption text is the command's to fill in.
struct CharsOptions {
    CharacterFieldTexts fields;
    CharacterDownload download;
    bool modeGiven = false;  // --mode: otherwise the stored send mode decides
    QString previewPath;
    QString error;
};
// Fonts need a QGuiApplication (the `chars` command runs under one).
CharsOptions ReadCharsOptions(const CommandArgs& args);

}  // namespace zimu::cli
