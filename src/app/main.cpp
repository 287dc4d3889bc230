// zimu: the operator window.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>

#include "app/close_on_signal.h"
#include "app/form1.h"
#include "app/program_font.h"
#include "app/screenshot_tour.h"
#include "app/translations.h"
#include "common/argument_text.h"
#include "common/first_paint_stamp.h"
#include "common/quiet_runtime_dir.h"
#include "settings/program_folder.h"

namespace {

// Grabs the main window into a PNG once start-up is over, then closes it.
void ScreenshotAndClose(zimu::app::Form1& window, const QString& file) {
    QTimer::singleShot(300, &window, [&window, file] {
        const QFileInfo target(file);
        QDir().mkpath(target.absolutePath());
        if (!window.grab().save(file, "PNG")) {
            std::fprintf(stderr, "zimu: cannot write %s\n", qPrintable(file));
            QCoreApplication::exit(1);
        }
        window.close();
    });
}

}  // namespace

int main(int argc, char** argv) {
    zimu::QuietRuntimeDirWarning();
    // A --data-dir Qt cannot hold as text would become another folder.
    if (const std::optional<QString> unreadable = zimu::FirstUnreadableArgument(argc, argv)) {
        std::fprintf(stderr, "zimu: %s\n",
                     zimu::UnreadableArgumentMessage(*unreadable).toUtf8().constData());
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zimu"));
    QApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    zimu::app::InstallChineseTranslations(app);
    // Every window and box of the program in its own font; the toolkit's default
    // family is an alias that each new control would otherwise resolve again.
    QApplication::setFont(zimu::app::ProgramFont());

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Operator window for caption machines"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption dataDir(
        QStringLiteral("data-dir"),
        QStringLiteral("Program folder (settings, address book, help)."), QStringLiteral("DIR"));
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("After start-up, save the main window as a PNG file and quit."),
        QStringLiteral("FILE"));
    const QCommandLineOption screenshots(
        QStringLiteral("screenshots"),
        QStringLiteral("After start-up, save the window in every send mode and each dialog "
                       "as PNG files in DIR and quit."),
        QStringLiteral("DIR"));
    const QCommandLineOption quitWhenShown(
        QStringLiteral("quit-when-shown"),
        QStringLiteral("Quit as soon as the main window has been shown (start-up timing)."));
    parser.addOption(dataDir);
    parser.addOption(screenshot);
    parser.addOption(screenshots);
    parser.addOption(quitWhenShown);
    parser.process(app);

    const QString folder = zimu::ProgramFolderFromEnvironment(parser.value(dataDir));
    QDir().mkpath(folder);
    zimu::app::Form1 window{zimu::ProgramFolder(folder)};
    zimu::app::CloseOnTerminationSignals(&window);
    zimu::FirstPaintStamp firstPaint;
    if (parser.isSet(quitWhenShown)) {
        window.installEventFilter(&firstPaint);
    }
    if (!window.startUp()) {
        return 1;
    }
    if (parser.isSet(screenshot)) {
        ScreenshotAndClose(window, parser.value(screenshot));
    } else if (parser.isSet(screenshots)) {
        zimu::app::TakeScreenshots(window, parser.value(screenshots));
    } else if (parser.isSet(quitWhenShown)) {
        // The start-up has painted the window already (and stamped it).
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    }
    return QApplication::exec();
}
