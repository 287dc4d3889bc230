// zimu: the operator window.
#include <QApplication>
#include <QBuffer>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>
#include <optional>

#include "app/close_on_signal.h"
#include "app/form1.h"
#include "app/program_font.h"
#include "app/screenshot_tour.h"
#include "app/translations.h"
#include "common/argument_text.h"
#include "common/first_paint_stamp.h"
#include "common/quiet_runtime_dir.h"
#include "settings/file_replacement.h"
#include "settings/program_folder.h"

namespace {

// Grabs the main window into a PNG once start-up is over, then closes it.
void ScreenshotAndClose(zimu::app::Form1& window, const QString& file) {
    QTimer::singleShot(300, &window, [&window, file] {
        const QFileInfo target(file);
        QDir().mkpath(target.absolutePath());
        QByteArray png;
        QBuffer buffer(&png);
        if (!buffer.open(QIODevice::WriteOnly) || !window.grab().save(&buffer, "PNG")) {
            std::fprintf(stderr, "zimu: cannot write %s\n", qPrintable(file));
            QCoreApplication::exit(1);
        } else if (const std::optional<QString> problem = zimu::ReplaceFile(file, png)) {
            std::fprintf(stderr, "zimu: %s\n", qPrintable(*problem));
            QCoreApplication::exit(1);
        }
        window.close();
    });
}

// The window's options, in one language: the help and the usage errors need no display.
struct Options {
    QCommandLineParser parser;
    QCommandLineOption dataDir{
        QStringLiteral("data-dir"),
        QStringLiteral("Program folder (settings, address book, help); created when missing."),
        QStringLiteral("DIR")};
    QCommandLineOption device{
        QStringLiteral("device"),
        QStringLiteral("Serial device to use, for example /dev/ttyUSB0 or the line zimu-sim "
                       "prints; the port list shows it as the chosen entry (COM.TXT keeps "
                       "its choice)."),
        QStringLiteral("PATH")};
    QCommandLineOption screenshot{
        QStringLiteral("screenshot"),
        QStringLiteral("After start-up, save the main window as a PNG file and quit."),
        QStringLiteral("FILE")};
    QCommandLineOption screenshots{
        QStringLiteral("screenshots"),
        QStringLiteral("After start-up, save the window in every send mode and each dialog "
                       "as PNG files in DIR and quit."),
        QStringLiteral("DIR")};
    QCommandLineOption quitWhenShown{
        QStringLiteral("quit-when-shown"),
        QStringLiteral("Quit as soon as the main window has been shown (start-up timing).")};

    Options() {
        parser.setApplicationDescription(QStringLiteral("Operator window for caption machines"));
        parser.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                            QStringLiteral("Show this help and quit.")));
        parser.addOption(QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")},
                                            QStringLiteral("Show the version and quit.")));
        for (const QCommandLineOption* o :
             {&dataDir, &device, &screenshot, &screenshots, &quitWhenShown}) {
            parser.addOption(*o);
        }
    }
};

// Arguments that end the program before any window: --help, --version, and words
// that are no option of this program (exit status 2). Nothing when the window starts.
std::optional<int> AnswerWithoutWindow(int argc, char** argv, Options& options) {
    // A core application: no platform plug-in, so this works without a display.
    QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zimu"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    const QStringList arguments = QCoreApplication::arguments();
    const bool wantsHelp =
        arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"));
    const bool wantsVersion =
        arguments.contains(QStringLiteral("--version")) || arguments.contains(QStringLiteral("-v"));
    if (wantsHelp) {
        std::fputs(qPrintable(options.parser.helpText()), stdout);
        return 0;
    }
    if (wantsVersion) {
        std::printf("zimu %s\n", PROJECT_VERSION);
        return 0;
    }
    return std::nullopt;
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
    Options options;
    if (const std::optional<int> status = AnswerWithoutWindow(argc, argv, options)) {
        return *status;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zimu"));
    QApplication::setApplicationVersion(QStringLiteral(PROJECT_VERSION));
    zimu::app::InstallChineseTranslations(app);
    // Every window and box of the program in its own font; the toolkit's default
    // family is an alias that each new control would otherwise resolve again.
    QApplication::setFont(zimu::app::ProgramFont());

    QCommandLineParser& parser = options.parser;
    if (!parser.parse(QApplication::arguments())) {
        std::fprintf(stderr, "zimu: %s\n`zimu --help` lists the options\n",
                     qPrintable(parser.errorText()));
        return 2;
    }

    const QString folder = zimu::ProgramFolderFromEnvironment(parser.value(options.dataDir));
    // The folder is created when missing; a --data-dir that cannot be a folder is refused.
    if (const std::optional<QString> problem = zimu::MakeProgramFolder(folder);
        problem && parser.isSet(options.dataDir)) {
        std::fprintf(stderr, "zimu: --data-dir %s\n", qPrintable(*problem));
        return 2;
    }
    zimu::app::Form1 window{zimu::ProgramFolder(folder)};
    zimu::app::CloseOnTerminationSignals(&window);
    if (parser.isSet(options.device)) {
        window.useDevicePath(parser.value(options.device));
    }
    zimu::FirstPaintStamp firstPaint;
    if (parser.isSet(options.quitWhenShown)) {
        window.installEventFilter(&firstPaint);
    }
    if (!window.startUp()) {
        return 1;
    }
    if (parser.isSet(options.screenshot)) {
        ScreenshotAndClose(window, parser.value(options.screenshot));
    } else if (parser.isSet(options.screenshots)) {
        zimu::app::TakeScreenshots(window, parser.value(options.screenshots));
    } else if (parser.isSet(options.quitWhenShown)) {
        // The start-up has painted the window already (and stamped it).
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    }
    return QApplication::exec();
}
