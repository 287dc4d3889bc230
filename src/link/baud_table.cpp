/*
 * Maps a baud rate to its table index, and converts between a rate and its "RATE,N,8,1" line
 * settings text.
 */
#include "link/baud_table.h"

#include <QStringList>

#include <algorithm>

namespace zimu {

std::optional<int> BaudIndexOf(int baudRate) {
    const auto it = std::find(kBaudTable.begin(), kBaudTable.end(), baudRate);
    if (it == kBaudTable.end()) {
        return std::nullopt;
    }
    return static_cast<int>(it - kBaudTable.begin());
}

QString LineSettingsFor(int baudRate) {
    return QString::number(baudRate) + QStringLiteral(",N,8,1");
}

std::optional<int> BaudRateOfLineSettings(const QString& settings) {
    const QStringList parts = settings.split(u',');
    // There must be exactly four comma parts; N matches in either case, and blanks around each
    // part are ignored.
    if (parts.size() != 4 || parts[1].trimmed().compare(u"N", Qt::CaseInsensitive) != 0 ||
        parts[2].trimmed() != u"8" || parts[3].trimmed() != u"1") {
        return std::nullopt;
    }
    bool ok = false;
    const int rate = parts[0].trimmed().toInt(&ok);
    // The rate must also be a table rate, so "300,N,8,1" is refused.
    if (!ok || !BaudIndexOf(rate)) {
        return std::nullopt;
    }
    return rate;
}

}  // namespace zimu
