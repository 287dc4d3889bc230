#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>

#include <chrono>

#include "sim/bus.h"
#include "sim/byte_pacer.h"
#include "sim/font_files.h"
#include "sim/frame_parser.h"
#include "sim/graphic_files.h"
#include "sim/json_files.h"
#include "sim/pty_line.h"
#include "sim/screen_files.h"
#include "sim/sim_options.h"

namespace zimu::sim {

// The loop that serves the line: reads what the program writes (at the line's
// byte rate with --pace), cuts it into frames, lets the bus of devices act on
// them, writes their answers (after their delays), and records log and state.
class SimServer {
  public:
    SimServer(const SimOptions& options, PtyLine& line, Bus& bus, EventLog& log,
              const StateFile& state);

    // Logs the start and writes the first state, so both exist once the path is printed.
    void start();
    // Serves until stopFd becomes readable (the signal handler writes to it).
    // Returns the exit status.
    int run(int stopFd);

  private:
    struct PendingAnswer {
        qint64 dueUs = 0;
        QByteArray bytes;
    };

    qint64 nowUs() const;
    void receive(qint64 nowUs);
    void handle(const QList<ParsedUnit>& units, qint64 nowUs);
    // Runs the devices' clocks on and logs what their display times took off;
    // returns whether anything ended.
    bool endDisplayTimes(qint64 nowUs);
    void queueDueAnswers(qint64 nowUs);
    void transmit(qint64 nowUs);
    void closeLine(const QString& reason, qint64 nowUs);
    // Every so often: the exclusive flag of a program that died holding the line goes.
    void freeAbandonedLine(qint64 nowUs);
    int pollTimeoutMs(qint64 nowUs);
    bool mayRead(qint64 nowUs);

    QJsonObject stamped(QJsonObject entry, qint64 nowUs) const;
    QJsonObject stateJson(qint64 nowUs) const;
    void addFontFiles(QJsonObject& device, int id) const;
    void writeState(qint64 nowUs);
    // --screen: the screens that changed or move.
    void writeScreens(qint64 nowUs);

    const SimOptions& options_;
    PtyLine& line_;
    Bus& bus_;
    EventLog& log_;
    const StateFile& state_;
    FrameParser parser_;
    GraphicFiles graphicFiles_;
    GraphicFiles logoFiles_;
    FontFiles fontFiles_;
    ScreenFiles screenFiles_;
    BytePacer inPacer_;
    BytePacer outPacer_;
    std::chrono::steady_clock::time_point start_;

    QList<PendingAnswer> pending_;  // ordered by due time
    QByteArray outgoing_;           // due and not yet taken by the line
    qint64 received_ = 0;
    qint64 sent_ = 0;
    qint64 frames_ = 0;
    qint64 nextLineCheckUs_ = 0;
    QString closedReason_;
};

}  // namespace zimu::sim
