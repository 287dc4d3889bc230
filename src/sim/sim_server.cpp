/*
 * Runs the simulator's single-threaded loop that serves the pseudo-terminal line. Each pass
 * expires half-received frames, ends display times, refreshes due screens, moves due answers into
 * the outgoing buffer, writes what the line takes and checks for an abandoned exclusive flag. It
 * then blocks in poll until the next deadline, input, room to write or the stop descriptor. Bytes
 * read go through the frame parser to the bus, each unit is logged, and replies wait in pending_
 * until due. After every change that matters, writeState writes picture, font and screen files
 * before the state JSON that names them. With --pace, one byte pacer per direction keeps reads and
 * writes to the line's byte rate.
 */
#include "sim/sim_server.h"

#include <QDateTime>
#include <QJsonArray>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <utility>

#include <poll.h>
#include <unistd.h>

#include "sim/report_json.h"

namespace zimu::sim {

namespace {

// Upper bound of a single read when reads are not paced.
constexpr qsizetype kReadChunk = 65536;
// How often the line is checked for the exclusive flag of a program that died.
constexpr qint64 kLineCheckUs = 100'000;

// Truncates, so 1999 us gives 1 ms.
qint64 ToMs(qint64 us) {
    return us / 1000;
}

}  // namespace

// The parser gets the bus's table and the frame timeout, the graphic, logo and font files live
// beside the state path, and start_ puts nowUs at zero here.
SimServer::SimServer(const SimOptions& options, PtyLine& line, Bus& bus, EventLog& log,
                     const StateFile& state)
    : options_(options),
      line_(line),
      bus_(bus),
      log_(log),
      state_(state),
      parser_(bus.table(), options.frameTimeoutMs),
      graphicFiles_(options.statePath),
      logoFiles_(options.statePath, GraphicFiles::Layer::Logo),
      fontFiles_(options.statePath),
      screenFiles_(options.screenDir),
      start_(std::chrono::steady_clock::now()) {}

// Microseconds on the monotonic clock since construction, so changes to the wall clock never move
// a deadline.
qint64 SimServer::nowUs() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 start_)
        .count();
}

// One timestamp serves the device snapshots, the start entry and the first state, so all three
// agree.
void SimServer::start() {
    const qint64 now = nowUs();
    QJsonArray devices;
    for (const VirtualDevice& device : bus_.devices()) {
        devices.append(device.toJson(ToMs(now)));
    }
    log_.write(stamped(QJsonObject{{QStringLiteral("event"), QStringLiteral("start")},
                                   {QStringLiteral("path"), line_.slavePath()},
                                   {QStringLiteral("link"), line_.linkPath()},
                                   {QStringLiteral("baud"), line_.lineRate()},
                                   {QStringLiteral("pace"), options_.pace},
                                   {QStringLiteral("devices"), devices}},
                       now));
    writeState(now);
}

int SimServer::run(int stopFd) {
    while (true) {
        qint64 now = nowUs();
        // Units whose frame timeout has passed are handled before any new input is read in this
        // pass.
        handle(parser_.expire(ToMs(now)), now);
        if (endDisplayTimes(now)) {
            writeState(now);
        }
        if (const auto due = screenFiles_.nextRefreshMs(); due && *due <= ToMs(now)) {
            writeScreens(now);
        }
        // Answers are queued before transmit, so an answer due now goes out in this same pass.
        queueDueAnswers(now);
        transmit(now);
        freeAbandonedLine(now);

        // The line's slot is filled only while it is open; with count 1, poll never looks at it.
        pollfd fds[2] = {{stopFd, POLLIN, 0}, {-1, 0, 0}};
        nfds_t count = 1;
        if (line_.isOpen()) {
            short events = 0;
            // While paced, POLLIN is asked only when the pacer allows a read; otherwise waiting
            // input would wake poll at once and spin the loop.
            if (mayRead(now)) {
                events |= POLLIN;
            }
            // POLLOUT only when there is something to send and the pacer allows it, since an idle
            // pseudo-terminal is almost always writable.
            if (!outgoing_.isEmpty() &&
                (!options_.pace || outPacer_.waitUs(now, line_.lineRate()) == 0)) {
                events |= POLLOUT;
            }
            fds[1] = {line_.masterFd(), events, 0};
            count = 2;
        }
        // On EINTR the pass simply ends and the loop starts over.
        const int ready = ::poll(fds, count, pollTimeoutMs(now));
        if (ready < 0 && errno != EINTR) {
            std::perror("zimu-sim: poll");
            return 1;
        }
        // Stop takes precedence over line input in the same pass; the read drains what the signal
        // handler wrote.
        if (fds[0].revents & POLLIN) {
            char drain[16];
            [[maybe_unused]] const ssize_t ignored = ::read(stopFd, drain, sizeof drain);
            now = nowUs();
            log_.write(
                stamped(QJsonObject{{QStringLiteral("event"), QStringLiteral("stop")}}, now));
            writeState(now);
            return 0;
        }
        // A hang-up or error also leads to receive, where a failed read closes the line.
        if (count == 2 && (fds[1].revents & (POLLIN | POLLHUP | POLLERR))) {
            receive(nowUs());
        }
    }
}

bool SimServer::mayRead(qint64 nowUs) {
    return !options_.pace || inPacer_.waitUs(nowUs, line_.lineRate()) == 0;
}

// Picks the earliest of all wake-up times in microseconds (parser and bus deadlines come in ms,
// hence the factor 1000) and returns -1, no timeout, when there is none. Rounding goes up: 1500 us
// left gives 2 ms, so poll never wakes just before a deadline and spins; a deadline already past
// gives 0.
int SimServer::pollTimeoutMs(qint64 nowUs) {
    std::optional<qint64> wakeUs;
    const auto consider = [&wakeUs](qint64 us) { wakeUs = wakeUs ? std::min(*wakeUs, us) : us; };
    if (const auto deadline = parser_.deadline()) {
        consider(*deadline * 1000);
    }
    if (!pending_.isEmpty()) {
        consider(pending_.first().dueUs);
    }
    if (const auto deadline = bus_.nextDeadline()) {
        consider(*deadline * 1000);
    }
    if (line_.isOpen()) {
        consider(nextLineCheckUs_);
    }
    if (const auto due = screenFiles_.nextRefreshMs()) {
        consider(*due * 1000);
    }
    // Pacer waits are relative to now, so they are added to nowUs.
    if (line_.isOpen() && options_.pace) {
        const int rate = line_.lineRate();
        if (!mayRead(nowUs)) {
            consider(nowUs + inPacer_.waitUs(nowUs, rate));
        }
        if (!outgoing_.isEmpty()) {
            consider(nowUs + outPacer_.waitUs(nowUs, rate));
        }
    }
    if (!wakeUs) {
        return -1;
    }
    const qint64 waitUs = std::max<qint64>(0, *wakeUs - nowUs);
    return static_cast<int>((waitUs + 999) / 1000);
}

void SimServer::receive(qint64 nowUs) {
    if (!line_.isOpen()) {
        return;
    }
    const int rate = line_.lineRate();
    // With a limit of 100 bytes and 90 already received, at most 10 are read; zero left, or no
    // pacer allowance, means nothing is read.
    qsizetype allowed = options_.pace ? inPacer_.allowance(nowUs, rate) : kReadChunk;
    if (options_.closeAfterBytes) {
        allowed = std::min<qsizetype>(allowed, *options_.closeAfterBytes - received_);
    }
    if (allowed <= 0) {
        return;
    }
    bool failed = false;
    const QByteArray bytes = line_.read(allowed, &failed);
    if (failed) {
        closeLine(QStringLiteral("the line failed while reading"), nowUs);
        return;
    }
    if (bytes.isEmpty()) {
        return;
    }
    received_ += bytes.size();
    if (options_.pace) {
        inPacer_.consume(bytes.size());
        // A short read or an empty input queue marks the input pacer idle.
        if (bytes.size() < allowed || line_.inputWaiting() == 0) {
            // The program's bytes ran out: its next ones start a new transfer.
            inPacer_.idle();
        }
    }
    handle(parser_.feed(bytes, rate, ToMs(nowUs)), nowUs);
    if (options_.closeAfterBytes && received_ >= *options_.closeAfterBytes) {
        // Whatever was half received is reported as such before the line goes.
        handle(parser_.expire(std::numeric_limits<qint64>::max()), nowUs);
        closeLine(QStringLiteral("closed after %1 received bytes").arg(received_), nowUs);
    }
}

// Delivers each unit to the bus, logs the report, counts frames and queues each device's reply;
// the state is written once after all units.
void SimServer::handle(const QList<ParsedUnit>& units, qint64 nowUs) {
    if (units.isEmpty()) {
        return;
    }
    for (const ParsedUnit& unit : units) {
        // A display time that ran out before this unit arrived ends first.
        endDisplayTimes(nowUs);
        const BusReport report = bus_.deliver(unit);
        log_.write(stamped(ReportEntry(report, options_.frameTimeoutMs), nowUs));
        if (unit.kind == ParsedUnit::Kind::Frame) {
            frames_ += 1;
        }
        for (const DeviceResult& result : report.devices) {
            if (result.reply.isEmpty()) {
                continue;
            }
            // The due time is now plus the device's delay, for example 20 ms gives nowUs + 20000.
            PendingAnswer answer{nowUs + static_cast<qint64>(result.delayMs) * 1000, result.reply};
            // Answers due at the same moment go out in bus order, one after the other.
            const auto at = std::upper_bound(
                pending_.begin(), pending_.end(), answer.dueUs,
                [](qint64 due, const PendingAnswer& other) { return due < other.dueUs; });
            pending_.insert(at, answer);
        }
    }
    writeState(nowUs);
}

bool SimServer::endDisplayTimes(qint64 nowUs) {
    // The devices' clocks are run on in ms; logo hiding and showing are logged as the logo's
    // rhythm, every other end as a display that ended.
    const QList<DisplayEnd> ends = bus_.advanceClock(ToMs(nowUs));
    for (const DisplayEnd& end : ends) {
        const bool rhythm = end.what == u"logo hidden" || end.what == u"logo shown";
        const QString event =
            rhythm ? QStringLiteral("logo rhythm") : QStringLiteral("display ended");
        log_.write(stamped(QJsonObject{{QStringLiteral("event"), event},
                                       {QStringLiteral("id"), end.id},
                                       {QStringLiteral("address"), end.address},
                                       {QStringLiteral("what"), end.what}},
                           nowUs));
    }
    return !ends.isEmpty();
}

void SimServer::queueDueAnswers(qint64 nowUs) {
    // pending_ is sorted by due time, so the first answer not yet due stops the loop.
    while (!pending_.isEmpty() && pending_.first().dueUs <= nowUs) {
        outgoing_.append(pending_.takeFirst().bytes);
    }
    // With the line closed, due answers have nowhere to go and are dropped.
    if (!line_.isOpen()) {
        outgoing_.clear();
    }
}

void SimServer::transmit(qint64 nowUs) {
    if (outgoing_.isEmpty() || !line_.isOpen()) {
        return;
    }
    // The write may take fewer bytes than offered; only what it took leaves outgoing_, and the
    // rest waits for the next POLLOUT.
    qsizetype allowed = outgoing_.size();
    if (options_.pace) {
        allowed = std::min(allowed, outPacer_.allowance(nowUs, line_.lineRate()));
    }
    if (allowed <= 0) {
        return;
    }
    const qsizetype written = line_.write(outgoing_.left(allowed));
    if (written < 0) {
        closeLine(QStringLiteral("the line failed while writing"), nowUs);
        return;
    }
    outgoing_.remove(0, written);
    sent_ += written;
    if (options_.pace) {
        outPacer_.consume(written);
        if (outgoing_.isEmpty()) {
            outPacer_.idle();
        }
    }
}

void SimServer::freeAbandonedLine(qint64 nowUs) {
    // nextLineCheckUs_ starts at 0, so the first pass checks; later checks come at most every
    // kLineCheckUs.
    if (!line_.isOpen() || nowUs < nextLineCheckUs_) {
        return;
    }
    nextLineCheckUs_ = nowUs + kLineCheckUs;
    if (line_.clearAbandonedExclusive()) {
        log_.write(stamped(
            QJsonObject{{QStringLiteral("event"), QStringLiteral("exclusive flag cleared")},
                        {QStringLiteral("reason"),
                         QStringLiteral("the program that set it is gone (no lock, no other "
                                        "process has the line open)")}},
            nowUs));
    }
}

// The link is removed and the line closed, and all queued answers are discarded; the loop keeps
// running until stop, and the recorded reason goes into the state.
void SimServer::closeLine(const QString& reason, qint64 nowUs) {
    closedReason_ = reason;
    line_.unlink();
    line_.close();
    pending_.clear();
    outgoing_.clear();
    log_.write(stamped(QJsonObject{{QStringLiteral("event"), QStringLiteral("line closed")},
                                   {QStringLiteral("reason"), reason},
                                   {QStringLiteral("received"), received_}},
                       nowUs));
    writeState(nowUs);
}

// Each entry carries both the UTC wall-clock time and the monotonic ms used for every deadline.
QJsonObject SimServer::stamped(QJsonObject entry, qint64 nowUs) const {
    entry.insert(QStringLiteral("time"),
                 QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    entry.insert(QStringLiteral("ms"), ToMs(nowUs));
    return entry;
}

// The files beside the state that hold a device's font library and its drawn characters.
void SimServer::addFontFiles(QJsonObject& device, int id) const {
    // A missing font_library object is created to hold the file; the characters PNG is added only
    // when the device JSON already has an overlay_characters object.
    const QString library = fontFiles_.libraryPathOf(id);
    if (!library.isEmpty()) {
        QJsonObject font = device.value(QStringLiteral("font_library")).toObject();
        font.insert(QStringLiteral("file"), library);
        device.insert(QStringLiteral("font_library"), font);
    }
    const QString characters = fontFiles_.charactersPathOf(id);
    if (!characters.isEmpty() && device.value(QStringLiteral("overlay_characters")).isObject()) {
        QJsonObject overlay = device.value(QStringLiteral("overlay_characters")).toObject();
        overlay.insert(QStringLiteral("png"), characters);
        device.insert(QStringLiteral("overlay_characters"), overlay);
    }
}

QJsonObject SimServer::stateJson(qint64 nowUs) const {
    QJsonArray devices;
    for (const VirtualDevice& device : bus_.devices()) {
        QJsonObject json = device.toJson(ToMs(nowUs));
        const std::pair<const GraphicFiles*, QString> layers[] = {
            {&graphicFiles_, QStringLiteral("static_graphic")},
            {&logoFiles_, QStringLiteral("logo")}};
        // For the static graphic and logo layers, a PNG that exists is written into shows.<layer>,
        // creating the objects it needs.
        for (const auto& [files, key] : layers) {
            const QString png = files->pathOf(device.id());
            if (!png.isEmpty()) {
                QJsonObject shows = json.value(QStringLiteral("shows")).toObject();
                QJsonObject graphic = shows.value(key).toObject();
                graphic.insert(QStringLiteral("png"), png);
                shows.insert(key, graphic);
                json.insert(QStringLiteral("shows"), shows);
            }
        }
        addFontFiles(json, device.id());
        devices.append(json);
    }
    QJsonObject line{
        {QStringLiteral("path"), line_.slavePath()},
        {QStringLiteral("open"), line_.isOpen()},
        {QStringLiteral("baud"), line_.isOpen() ? line_.lineRate() : 0},
        {QStringLiteral("pace"), options_.pace},
        {QStringLiteral("bytes_received"), received_},
        {QStringLiteral("bytes_sent"), sent_},
        {QStringLiteral("frames"), frames_},
    };
    if (!closedReason_.isEmpty()) {
        line.insert(QStringLiteral("closed"), closedReason_);
    }
    return stamped(
        QJsonObject{{QStringLiteral("line"), line}, {QStringLiteral("devices"), devices}}, nowUs);
}

void SimServer::writeState(qint64 nowUs) {
    // The pictures first, so a reader of the new state finds the files it names.
    QStringList errors = graphicFiles_.update(bus_.devices());
    errors += logoFiles_.update(bus_.devices());
    errors += fontFiles_.update(bus_.devices());
    for (const QString& error : errors) {
        std::fprintf(stderr, "zimu-sim: %s\n", qPrintable(error));
    }
    writeScreens(nowUs);
    if (const auto error = state_.write(stateJson(nowUs))) {
        std::fprintf(stderr, "zimu-sim: %s\n", qPrintable(*error));
    }
}

// Screen errors are printed and serving goes on.
void SimServer::writeScreens(qint64 nowUs) {
    for (const QString& error : screenFiles_.update(bus_.devices(), ToMs(nowUs))) {
        std::fprintf(stderr, "zimu-sim: %s\n", qPrintable(error));
    }
}

}  // namespace zimu::sim
