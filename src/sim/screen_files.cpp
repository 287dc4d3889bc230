/*
 * Keeps one PNG per virtual device in a folder and rewrites it only when its screen state or file
 * name changed, or when a moving screen's refresh time has come. shown_ remembers, by device id,
 * the last file, state, scrolling caption and scroll start. This lets a caption that runs on keep
 * its position instead of restarting. nextRefreshMs gives the caller the earliest due time among
 * moving screens, to schedule the next update call.
 */
#include "sim/screen_files.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include "preview/device_drawing.h"
#include "preview/screen_renderer.h"
#include "settings/file_replacement.h"
#include "sim/device_screen.h"

namespace zimu::sim {

namespace {

// Encodes into memory first, so ReplaceFile writes the file in one go. The error names the path
// when no PNG could be made.
std::optional<QString> WriteScreen(const QString& path, const preview::ScreenState& state,
                                   qint64 nowMs) {
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) ||
        !preview::RenderScreen(state, nowMs).save(&buffer, "PNG")) {
        return QStringLiteral("cannot write the screen %1: no PNG encoder").arg(path);
    }
    if (const auto problem = ReplaceFile(path, png)) {
        return QStringLiteral("cannot write the screen: ") + *problem;
    }
    return std::nullopt;
}

}  // namespace

// Only a device with a lower-id sibling at the same address gets the id suffix. For example, ids 1
// and 3 at address 7 give dev7.png and dev7.id3.png.
QString ScreenFiles::fileName(const QList<VirtualDevice>& devices,
                              const VirtualDevice& device) const {
    const int address = device.state().address;
    QString name = QStringLiteral("dev%1").arg(address);
    for (const VirtualDevice& other : devices) {
        if (other.id() < device.id() && other.state().address == address) {
            name += QStringLiteral(".id%1").arg(device.id());
            break;
        }
    }
    return QDir(folder_).filePath(name + QStringLiteral(".png"));
}

// A refreshed or boot caption starts at the right edge again; an appended one runs on.
qint64 ScreenFiles::scrollStartOf(const DeviceState& state, const Shown* before,
                                  qint64 nowMs) const {
    // No caption, no earlier drawing, or a changed restart count (a restart) starts scrolling at
    // nowMs.
    if (!state.scrollingCaption || before == nullptr || before->restarts != state.restarts) {
        return nowMs;
    }
    const ScrollingCaption& caption = *state.scrollingCaption;
    // The same caption bytes, or an append to a caption that was already showing, keep the earlier
    // start time, so the text does not jump back.
    const bool runsOn = caption.bytes == before->scrollingBytes ||
                        (caption.lastSend == u"append" && !before->scrollingBytes.isEmpty());
    return runsOn ? before->scrollStartMs : nowMs;
}

QStringList ScreenFiles::update(const QList<VirtualDevice>& devices, qint64 nowMs) {
    QStringList errors;
    if (!enabled()) {
        return errors;
    }
    for (const VirtualDevice& device : devices) {
        const auto found = shown_.find(device.id());
        const Shown* before = found == shown_.end() ? nullptr : &found->second;
        const DeviceState& deviceState = device.state();
        const qint64 scrollStart = scrollStartOf(deviceState, before, nowMs);
        const preview::ScreenState state = ScreenStateOf(deviceState, scrollStart);
        const QString path = fileName(devices, device);
        // The state is drawn with its scroll start, so a running caption compares equal and is not
        // rewritten just because time passed.
        const bool changed = before == nullptr || before->path != path || !(before->state == state);
        // A screen that does not move has no due time and is redrawn only on change.
        const bool due = before != nullptr && before->dueMs && *before->dueMs <= nowMs;
        if (!changed && !due) {
            continue;
        }
        // The name changed, for example after an address change, so the old file is removed to
        // avoid leaving a stale screen.
        if (before != nullptr && before->path != path) {
            QFile::remove(before->path);
        }
        if (const auto error = WriteScreen(path, state, nowMs)) {
            errors.append(*error);
        }
        Shown now{.path = path,
                  .state = state,
                  .scrollingBytes = deviceState.scrollingCaption
                                        ? deviceState.scrollingCaption->bytes
                                        : QByteArray(),
                  .restarts = deviceState.restarts,
                  .scrollStartMs = scrollStart,
                  .dueMs = std::nullopt};
        // Moving screens schedule their next drawing a fixed interval ahead. Still screens stay at
        // nullopt.
        if (preview::ScreenMoves(state)) {
            now.dueMs = nowMs + preview::kDeviceDrawing.movingRefreshMs;
        }
        shown_[device.id()] = now;
    }
    return errors;
}

// Earliest due time over all devices, or nullopt when none moves.
std::optional<qint64> ScreenFiles::nextRefreshMs() const {
    std::optional<qint64> next;
    for (const auto& [id, shown] : shown_) {
        if (shown.dueMs && (!next || *shown.dueMs < *next)) {
            next = shown.dueMs;
        }
    }
    return next;
}

}  // namespace zimu::sim
