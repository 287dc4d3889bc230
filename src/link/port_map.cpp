/*
 * Maps each of the COM entries 1 to kPortCount to a device path. The defaults are /dev/ttyS(k-1);
 * lines read from the port map save file override them, and the last valid line for a port wins. A
 * line whose path holds a control character is kept as an override with an empty path plus a
 * refusal message, so the port opens nothing and the message can say why. EscapeControlCharacters
 * shares the same control-character test to render such characters visibly.
 */
#include "link/port_map.h"

#include <QRegularExpression>

#include <optional>

#include "settings/file_names.h"
#include "settings/program_folder.h"
#include "settings/settings_files.h"

namespace zimu {

namespace {

// C0 controls (NUL, tab, ESC ...), DEL and the C1 controls.
bool IsControlCharacter(QChar c) {
    // Works on UTF-16 code units: below 0x20 is C0, 0x7F is DEL, 0x80 to 0x9F is C1.
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

std::optional<QChar> FirstControlCharacter(const QString& text) {
    for (const QChar c : text) {
        if (IsControlCharacter(c)) {
            return c;
        }
    }
    return std::nullopt;
}

}  // namespace

PortMap::PortMap() {
    for (int k = 1; k <= kPortCount; ++k) {
        // For example, k=1 gives /dev/ttyS0 and k=18 gives /dev/ttyS17; slot 0 ("关闭") stays empty.
        paths_[static_cast<size_t>(k)] = QStringLiteral("/dev/ttyS%1").arg(k - 1);
    }
}

PortMap PortMap::load(const ProgramFolder& folder) {
    const auto lines = ReadTextLines(folder.savefile(files::kPortMapFile));
    // Without readable lines the map keeps only the defaults.
    return lines ? fromLines(*lines) : PortMap();
}

PortMap PortMap::fromLines(const QStringList& lines) {
    // "COM3=/dev/ttyUSB0", with any letter case and blanks around the parts.
    static const QRegularExpression entry(
        QStringLiteral("^\\s*COM\\s*(\\d{1,2})\\s*=\\s*(\\S(?:.*\\S)?)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    PortMap map;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto match = entry.match(lines[i]);
        if (!match.hasMatch()) {
            continue;
        }
        // Two digits at most, so "COM03" reads as 3 and "COM100" never matches; 0 and 19 to 99
        // match but are skipped below.
        const int k = match.captured(1).toInt();
        if (k < 1 || k > kPortCount) {
            continue;
        }
        const auto slot = static_cast<size_t>(k);
        const QString path = match.captured(2);
        // Set before the control check, so a refused line still counts as overridden.
        map.overridden_[slot] = true;
        // A system call would end the path at a NUL byte and open another name.
        if (const std::optional<QChar> control = FirstControlCharacter(path)) {
            // An empty path makes devicePath return empty for this port, so nothing is opened.
            map.paths_[slot].clear();
            map.refusals_[slot] =
                QStringLiteral("PORTS.TXT 第%1行有误，未使用：路径中有控制字符 %2")
                    .arg(i + 1)
                    .arg(EscapeControlCharacters(QString(*control)));
            continue;
        }
        map.paths_[slot] = path;
        // A later valid line for the same port drops the refusal of an earlier one.
        map.refusals_[slot].clear();
    }
    return map;
}

QStringList PortMap::portListEntries() {
    QStringList entries;
    // Starts at 0, so the list has kPortCount + 1 entries and each index equals its port number.
    for (int k = 0; k <= kPortCount; ++k) {
        entries << portName(k);
    }
    return entries;
}

QString PortMap::portName(int portNumber) {
    if (portNumber == 0) {
        return QStringLiteral("关闭");
    }
    return QStringLiteral("COM%1").arg(portNumber);
}

QString PortMap::devicePath(int portNumber) const {
    if (portNumber < 1 || portNumber > kPortCount) {
        return QString();
    }
    return paths_[static_cast<size_t>(portNumber)];
}

bool PortMap::isOverridden(int portNumber) const {
    return portNumber >= 1 && portNumber <= kPortCount &&
           overridden_[static_cast<size_t>(portNumber)];
}

QString PortMap::refusal(int portNumber) const {
    if (portNumber < 1 || portNumber > kPortCount) {
        return QString();
    }
    return refusals_[static_cast<size_t>(portNumber)];
}

QString EscapeControlCharacters(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        if (IsControlCharacter(c)) {
            // Two hex digits, zero-padded: a tab (9) becomes \x09 and U+0085 becomes \x85.
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace zimu
