/*
 * Keeps two files per virtual device beside the state file in step with its font: the downloaded
 * library as raw bytes, and a PNG of the overlay characters drawn from it. update() walks all
 * devices on each call and compares each one with what written_ records for its id. It rewrites
 * only what changed, so it can be called after every handled frame. libraryPathOf() and
 * charactersPathOf() read the same records and give an empty string until a write has succeeded.
 */
#include "sim/font_files.h"

#include <QBuffer>
#include <QFile>

#include "settings/file_replacement.h"

namespace zimu::sim {

// The first device at an address keeps the plain name, and any device with a lower-id device at
// the same address adds its own id: ids 0 and 3 both at address 5 give <state>.dev5 and
// <state>.dev5.id3.
QString FontFiles::baseName(const QList<VirtualDevice>& devices,
                            const VirtualDevice& device) const {
    const int address = device.state().address;
    QString name = QStringLiteral("%1.dev%2").arg(statePath_).arg(address);
    for (const VirtualDevice& other : devices) {
        if (other.id() < device.id() && other.state().address == address) {
            name += QStringLiteral(".id%1").arg(device.id());
            break;
        }
    }
    return name;
}

QStringList FontFiles::update(const QList<VirtualDevice>& devices) {
    QStringList errors;
    if (statePath_.isEmpty()) {
        return errors;
    }
    for (const VirtualDevice& device : devices) {
        const FontStore& font = device.state().font;
        Written& written = written_[device.id()];
        const QString base = baseName(devices, device);
        // The library is rewritten when a new complete download has arrived (completeDownloads
        // moved on) or when the name changed because devices share the address. A failed write
        // leaves the record as it was, so the next update tries again.
        if (font.complete() && (written.download != font.completeDownloads ||
                                written.library != base + QStringLiteral(".font.bin"))) {
            const QString path = base + QStringLiteral(".font.bin");
            if (!ReplaceFile(path, font.library)) {
                written.library = path;
                written.download = font.completeDownloads;
            } else {
                errors.append(QStringLiteral("cannot write the font library %1").arg(path));
            }
        }
        const auto& overlay = device.state().overlay;
        // Characters are only drawn from a complete library. With no overlay or no codes, an
        // earlier PNG, if any, is removed and forgotten.
        const QList<int> codes = overlay && font.complete() ? overlay->codes : QList<int>();
        if (codes.isEmpty()) {
            if (!written.characters.isEmpty()) {
                QFile::remove(written.characters);
                written.characters.clear();
                written.codes.clear();
            }
            continue;
        }
        const QString path = base + QStringLiteral(".chars.png");
        // The same codes at the same path need no new drawing.
        if (path == written.characters && codes == written.codes) {
            continue;
        }
        QByteArray png;
        QBuffer buffer(&png);
        if (buffer.open(QIODevice::WriteOnly) && font.drawCodes(codes).save(&buffer, "PNG") &&
            !ReplaceFile(path, png)) {
            written.characters = path;
            written.codes = codes;
        } else {
            errors.append(QStringLiteral("cannot write the characters %1").arg(path));
        }
    }
    return errors;
}

QString FontFiles::libraryPathOf(int id) const {
    const auto it = written_.find(id);
    return it == written_.end() ? QString() : it->second.library;
}

QString FontFiles::charactersPathOf(int id) const {
    const auto it = written_.find(id);
    return it == written_.end() ? QString() : it->second.characters;
}

}  // namespace zimu::sim
