/*
 * Builds the fixed entry lists of the main window's combo boxes, mostly by forwarding to the name
 * lists of the fields and link code. Only the baud list and the boot-display list are put together
 * here.
 */
#include "app/control_lists.h"

#include "fields/list_entries.h"

#include "link/baud_table.h"
#include "link/port_map.h"

namespace zimu::app {

QStringList SendModeEntries() {
    return SendModeNames();
}

QStringList PortEntries() {
    return PortMap::portListEntries();
}

QStringList BaudEntries() {
    QStringList out;
    for (int rate : kBaudTable) {
        out << QString::number(rate);
    }
    return out;
}

QStringList DisplayItemEntries() {
    const QStringList choices = DisplayItemNames();
    // The cancel entry, padded with 21 spaces, follows both the saved and the unsaved choices.
    // With n choices the list has 2n+2 entries and the cancels sit at n and 2n+1; with 8 choices
    // that gives 18 entries, cancels at 8 and 17.
    const QString cancel = QString(21, u' ') + QStringLiteral("取消退出");
    QStringList out;
    for (const QString& c : choices) {
        out << c + QStringLiteral("（保存）");
    }
    out << cancel;
    for (const QString& c : choices) {
        out << c + QStringLiteral("（不保存）");
    }
    out << cancel;
    return out;
}

QStringList VideoSourceEntries() {
    return VideoSourceNames() << QStringLiteral("退出");
}

QStringList ScreenOutlineEntries() {
    return {QStringLiteral("外屏"),   QStringLiteral("内黑"),   QStringLiteral("内蓝"),
            QStringLiteral("内红"),   QStringLiteral("内品红"), QStringLiteral("内绿"),
            QStringLiteral("内青"),   QStringLiteral("内黄"),   QStringLiteral("内白"),
            QStringLiteral("不描边"), QStringLiteral("描边")};
}

QStringList BackgroundEntries() {
    return BackgroundNames();
}

QStringList BrightnessEntries() {
    return BrightnessNames();
}

QStringList BlackWhiteEntries() {
    return BlackWhiteNames();
}

}  // namespace zimu::app
