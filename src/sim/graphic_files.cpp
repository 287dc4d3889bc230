/*
 * Mirrors one picture layer of each device, the static graphic or the logo, into a PNG beside the
 * state file. update() compares each device's current picture from shownOf() with the path and
 * graphic recorded in written_ for its id. It then writes, renames or removes files so the folder
 * matches the devices. pathOf() reads the same record. Two instances with different layers can run
 * side by side, since their suffixes differ.
 */
#include "sim/graphic_files.h"

#include <QBuffer>
#include <QFile>

#include "settings/file_replacement.h"

namespace zimu::sim {

namespace {

std::optional<QString> WritePng(const QString& path, const StaticGraphic& graphic) {
    QByteArray png;
    QBuffer buffer(&png);
    // Encoding happens in memory first, so a failed encoding touches no file.
    if (!buffer.open(QIODevice::WriteOnly) || !graphic.toImage().save(&buffer, "PNG")) {
        return QStringLiteral("cannot write the picture %1: no PNG encoder").arg(path);
    }
    if (const auto problem = ReplaceFile(path, png)) {
        return QStringLiteral("cannot write the picture: ") + *problem;
    }
    return std::nullopt;
}

}  // namespace

QString GraphicFiles::fileName(const QList<VirtualDevice>& devices,
                               const VirtualDevice& device) const {
    const int address = device.state().address;
    // Same naming as the font files: a lower-id device at the same address makes this one add
    // .id<ID>.
    QString name = QStringLiteral("%1.dev%2").arg(statePath_).arg(address);
    for (const VirtualDevice& other : devices) {
        if (other.id() < device.id() && other.state().address == address) {
            name += QStringLiteral(".id%1").arg(device.id());
            break;
        }
    }
    return name + (layer_ == Layer::Logo ? QStringLiteral(".logo.png") : QStringLiteral(".png"));
}

std::optional<StaticGraphic> GraphicFiles::shownOf(const VirtualDevice& device) const {
    if (layer_ == Layer::StaticGraphic) {
        return device.state().shownGraphic;
    }
    const auto& logo = device.state().logo;
    return logo ? std::optional<StaticGraphic>(logo->picture) : std::nullopt;
}

QStringList GraphicFiles::update(const QList<VirtualDevice>& devices) {
    QStringList errors;
    if (statePath_.isEmpty()) {
        return errors;
    }
    for (const VirtualDevice& device : devices) {
        const std::optional<StaticGraphic> shown = shownOf(device);
        const auto before = written_.find(device.id());
        if (!shown) {
            // A device whose picture is gone loses both its file and its record.
            if (before != written_.end()) {
                QFile::remove(before->second.path);
                written_.erase(before);
            }
            continue;
        }
        const QString path = fileName(devices, device);
        if (before != written_.end()) {
            // An unchanged picture at an unchanged name is not rewritten.
            if (before->second.path == path && before->second.graphic == *shown) {
                continue;
            }
            // When the name changed, the old file is removed. The record is erased before writing,
            // so a failed write leaves pathOf() empty and the next update tries again.
            if (before->second.path != path) {
                QFile::remove(before->second.path);
            }
            written_.erase(before);
        }
        if (const auto error = WritePng(path, *shown)) {
            errors.append(*error);
            continue;
        }
        written_[device.id()] = Written{path, *shown};
    }
    return errors;
}

QString GraphicFiles::pathOf(int id) const {
    const auto it = written_.find(id);
    return it == written_.end() ? QString() : it->second.path;
}

}  // namespace zimu::sim
