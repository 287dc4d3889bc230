/*
 * Supplies the --screen option for sending commands: its help entry, its path read from parsed
 * arguments, and SaveScreen, which renders the given screen state at the moment SendScreenMs gives
 * for it and writes it as a PNG.
 */
#include "cli/screen_option.h"

#include <QImage>
#include <QSaveFile>

#include "cli/console.h"
#include "cli/exit_status.h"
#include "preview/screen_renderer.h"
#include "send_screens/send_screens.h"

namespace zimu::cli {

const QString kScreenOptionName = QStringLiteral("--screen");

CommandOption ScreenCommandOption() {
    return {kScreenOptionName, QStringLiteral("PNG"),
            QStringLiteral("write the screen a device showing nothing else would show after\n"
                           "this send (872 x 625 dots); send nothing")};
}

QString ScreenPathOf(const CommandArgs& args) {
    // An empty path means the option was not given.
    return args.has(kScreenOptionName) ? args.value(kScreenOptionName) : QString();
}

int SaveScreen(const preview::ScreenState& state, const QString& path) {
    const QImage screen = preview::RenderScreen(state, SendScreenMs(state));
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the path only on commit, so a failed open,
    // PNG encode or commit leaves any earlier file at that path as it was; each of the three
    // failures prints the save file's error text and returns kExitBadUsage.
    if (!file.open(QIODevice::WriteOnly) || !screen.save(&file, "PNG") || !file.commit()) {
        PrintErr(QStringLiteral("zimu-cli: cannot write the screen %1: %2")
                     .arg(path, file.errorString()));
        return kExitBadUsage;
    }
    // The file is the command's result.
    PrintOut(QStringLiteral("screen of %1 x %2 dots written to %3")
                 .arg(screen.width())
                 .arg(screen.height())
                 .arg(path));
    return kExitOk;
}

}  // namespace zimu::cli
