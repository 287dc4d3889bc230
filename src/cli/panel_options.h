#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "cli/command.h"
#include "graphics/character_download.h"
#include "graphics/picture_download.h"

namespace zimu::cli {

// The fields of the static-graphics panel as options of `picture` and `chars`,
// with the window's defaults. Each given value passes the check the window runs
// when the field is typed; the download itself refuses what cannot be sent.
std::vector<CommandOption> pictureOptions();
std::vector<CommandOption> charsOptions();
QString pictureOptionsHelp();
QString charsOptionsHelp();

// The panel from the options, or the message that makes the invocation wrong.
struct PictureOptions {
    PicturePanel panel;
    QString previewPath;  // --preview: write the packed dots here, send nothing
    QString error;
};
PictureOptions readPictureOptions(const CommandArgs& args);

struct CharsOptions {
    CharacterPanel panel;
    QString previewPath;
    QString error;
};
// Fonts need a QGuiApplication (the `chars` command runs under one).
CharsOptions readCharsOptions(const CommandArgs& args);

}  // namespace zimu::cli
