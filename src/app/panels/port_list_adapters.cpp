/*
 * Fills a combo box with the serial devices found. A device already mapped to COM entries adds its
 * name, its stable path and any access hint to those entries' tooltips. An unmapped device is
 * appended as a new entry that offers a mapping to its suggested COM number. show remembers where
 * its entries begin and which port each one stands for, so offeredAt can turn a chosen index back
 * into a port and the next show can remove those entries.
 */
#include "app/panels/port_list_adapters.h"

#include <QComboBox>
#include <QFileInfo>
#include <QStandardItemModel>

#include "link/port_map.h"

namespace zimu::app {

namespace {

// "ttyUSB0（FTDI FT232R USB UART）"
QString NameWithDescription(const DiscoveredPort& port) {
    const QString name = QFileInfo(port.devicePath).fileName();
    const QString description = port.description();
    // A blank description leaves just the device file's name, so "/dev/ttyUSB0" gives "ttyUSB0".
    return description.isEmpty() ? name
                                 : name + QStringLiteral("（") + description + QStringLiteral("）");
}

QString WithLine(const QString& text, const QString& line) {
    if (line.isEmpty()) {
        return text;
    }
    // Joins with a newline only when both parts are non-empty, so an empty hint adds no blank
    // line.
    return text.isEmpty() ? line : text + u'\n' + line;
}

}  // namespace

QString AccessHint(const DiscoveredPort& port) {
    if (!port.accessDenied) {
        return QString();
    }
    if (port.accessGroup.isEmpty()) {
        return QStringLiteral("无权读写该设备：它只允许其所有者读写，请联系管理员。");
    }
    return QStringLiteral(
               "无权读写该设备：请将用户加入 %1 组后重新登录（sudo usermod -aG %1 $USER）。")
        .arg(port.accessGroup);
}

void PortListAdapters::show(QComboBox* list, const std::vector<DiscoveredPort>& ports) {
    if (firstEntry_ >= 0) {
        // Removes entries from the end down to firstEntry_, which keeps the entries that were
        // there before. On the first call firstEntry_ is -1, so nothing is removed.
        while (list->count() > firstEntry_) {
            list->removeItem(list->count() - 1);
        }
    }
    firstEntry_ = list->count();
    offered_.clear();
    for (const DiscoveredPort& port : ports) {
        if (!port.ports.isEmpty()) {
            // Its COM entries say which device they open and what it is.
            for (const int k : port.ports) {
                // A COM index beyond the list's entries is skipped rather than passed to itemData.
                if (k >= list->count()) {
                    continue;
                }
                QString tip = list->itemData(k, Qt::ToolTipRole).toString();
                tip = WithLine(tip, NameWithDescription(port));
                // The stable path is added only when no earlier tooltip line already contains it.
                if (!port.stablePath.isEmpty() && !tip.contains(port.stablePath)) {
                    tip = WithLine(tip, port.stablePath);
                }
                tip = WithLine(tip, AccessHint(port));
                list->setItemData(k, tip, Qt::ToolTipRole);
            }
            continue;
        }
        const int entry = list->count();
        // A suggested port below 1 means no COM number is free. That entry is added but disabled,
        // and offeredAt returns nullptr for it.
        if (port.suggestedPort >= 1) {
            list->addItem(
                QStringLiteral("映射 %1 为 %2")
                    .arg(NameWithDescription(port), PortMap::portName(port.suggestedPort)));
            list->setItemData(
                entry,
                WithLine(QStringLiteral("在 PORTS.TXT 中写入 ") + port.suggestedLine(),
                         AccessHint(port)),
                Qt::ToolTipRole);
        } else {
            list->addItem(NameWithDescription(port) + QStringLiteral("：COM1-COM18 都已映射"));
            if (auto* model = qobject_cast<QStandardItemModel*>(list->model())) {
                model->item(entry)->setEnabled(false);
            }
        }
        // Both kinds of new entry are recorded, so offered_[i] always matches entry firstEntry_ +
        // i.
        offered_.push_back(port);
    }
}

const DiscoveredPort* PortListAdapters::offeredAt(int index) const {
    if (firstEntry_ < 0 || index < firstEntry_) {
        return nullptr;
    }
    const auto offset = static_cast<size_t>(index - firstEntry_);
    // With firstEntry_ 20, index 22 gives offset 2. An offset past the added entries, or one whose
    // port has no suggested number, gives nullptr.
    if (offset >= offered_.size() || offered_[offset].suggestedPort < 1) {
        return nullptr;
    }
    return &offered_[offset];
}

}  // namespace zimu::app
