// zimu-sim: virtual caption machines on a pseudo-terminal.
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <memory>
#include <variant>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "settings/program_folder.h"
#include "sim/bus.h"
#include "sim/json_files.h"
#include "sim/pty_line.h"
#include "sim/sim_options.h"
#include "sim/sim_server.h"
#include "sim/tcp_gateway.h"

namespace {

// Signal handlers only write one byte here. server.run() watches the read end, so the stop is
// handled outside the handler.
int stopPipe[2] = {-1, -1};

void OnStopSignal(int) {
    const char byte = 's';
    // The result is dropped: the pipe is non-blocking, so a full pipe loses the byte rather than
    // hanging the handler, and a byte already waiting asks for the stop anyway.
    [[maybe_unused]] const ssize_t ignored = ::write(stopPipe[1], &byte, 1);
}

bool InstallStopHandlers() {
    if (::pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return false;
    }
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        if (::sigaction(signal, &action, nullptr) != 0) {
            return false;
        }
    }
    // The reader of our stdout may go away after the first line.
    ::signal(SIGPIPE, SIG_IGN);
    return true;
}

bool IsOption(const char* argument, const char* name) {
    const std::size_t length = std::strlen(name);
    // An option matches alone or with =value, so --screen=dir counts but --screens does not.
    return std::strncmp(argument, name, length) == 0 &&
           (argument[length] == '\0' || argument[length] == '=');
}

// Screens (--screen, or the data folder's) draw text, which needs a QGuiApplication;
// off-screen, no display is used.
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (IsOption(argv[i], "--screen") || IsOption(argv[i], "--data-dir")) {
            // A platform chosen in the environment is kept; otherwise text is drawn without a
            // display.
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
                qputenv("QT_QPA_PLATFORM", "offscreen");
            }
            return std::make_unique<QGuiApplication>(argc, argv);
        }
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

int Fail(const QString& message) {
    std::fprintf(stderr, "zimu-sim: %s\n", qPrintable(message));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const auto app = MakeApplication(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();

    const auto parsed = zimu::sim::ParseSimOptions(arguments);
    if (const auto* error = std::get_if<zimu::sim::OptionsError>(&parsed)) {
        std::fprintf(stderr, "zimu-sim: %s\n\n%s", qPrintable(error->message),
                     qPrintable(zimu::sim::SimUsage()));
        // Option errors exit with 2 and the usage; setup failures exit with 1 through Fail().
        return 2;
    }
    const auto& options = std::get<zimu::sim::SimOptions>(parsed);
    if (options.showHelp) {
        std::fputs(qPrintable(zimu::sim::SimUsage()), stdout);
        return 0;
    }
    // From here a stop signal no longer ends the process. Its byte waits in the pipe until
    // server.run() sees it.
    if (!InstallStopHandlers()) {
        return Fail(QStringLiteral("cannot install the signal handlers"));
    }

    if (!options.dataDir.isEmpty()) {
        if (const auto problem = zimu::MakeProgramFolder(options.dataDir)) {
            return Fail(QStringLiteral("--data-dir ") + *problem);
        }
    }
    zimu::sim::EventLog log;
    if (const auto error = log.open(options.logPath)) {
        return Fail(*error);
    }
    const zimu::sim::StateFile state(options.statePath);
    if (!options.screenDir.isEmpty() && !QDir().mkpath(options.screenDir)) {
        return Fail(QStringLiteral("cannot create the screen folder %1").arg(options.screenDir));
    }

    zimu::sim::PtyLine line;
    if (const auto error = line.open(options.lineBaud)) {
        return Fail(*error);
    }
    if (!options.linkPath.isEmpty()) {
        if (const auto error = line.link(options.linkPath)) {
            return Fail(*error);
        }
    }

    // Beside the terminal, the same line behind a raw TCP port.
    zimu::sim::TcpGateway gateway;
    if (!options.listenAddress.isEmpty()) {
        if (const auto error = gateway.listen(options.listenAddress, line.slavePath())) {
            // Without this, the link made above would stay behind after the failure.
            line.unlink();
            return Fail(*error);
        }
        gateway.start();
    }

    const zimu::sim::CommandTable table = zimu::sim::StandardCommands();
    QList<zimu::sim::VirtualDevice> devices;
    for (qsizetype i = 0; i < options.devices.size(); ++i) {
        // Each device's id is its position in options.devices, and the file writers key their
        // names and records by it.
        devices.append(zimu::sim::VirtualDevice(static_cast<int>(i), options.devices[i]));
    }
    zimu::sim::Bus bus(table, devices);
    zimu::sim::SimServer server(options, line, bus, log, state);
    server.start();

    // The link, when one was asked for, is the name handed to other programs. Stdout carries just
    // this one line, flushed at once so a waiting reader gets it.
    const QString shown = options.linkPath.isEmpty() ? line.slavePath() : options.linkPath;
    std::printf("%s\n", qPrintable(shown));
    std::fflush(stdout);
    std::fprintf(stderr, "zimu-sim: %lld device(s) on %s\n",
                 static_cast<long long>(options.devices.size()), qPrintable(line.slavePath()));
    // How a newcomer points the programs at it.
    std::fprintf(stderr,
                 "zimu-sim: the window:  zimu --device %s\n"
                 "zimu-sim: the CLI:     zimu-cli --device %s read-params\n",
                 qPrintable(shown), qPrintable(shown));

    if (!options.listenAddress.isEmpty()) {
        std::fprintf(stderr, "zimu-sim: the line also on tcp://%s\n",
                     qPrintable(options.listenAddress));
    }

    // The gateway, which was given the terminal's path, stops before the line is unlinked and
    // closed.
    const int status = server.run(stopPipe[0]);
    gateway.stop();
    line.unlink();
    line.close();
    return status;
}
