#pragma once

#include <QString>
#include <QStringList>

#include "cli/command.h"

namespace zimu::cli {

// The lists of the QR/logo and picture panels, as the window shows them.
QStringList BackgroundListEntries();  // "⒈灰透明背景A" ... "⒏背景白色"
QStringList BrightnessListEntries();  // "⒈字符最亮" ... "⒌黑色字符"
QStringList ColourListEntries();      // "白色", "黑色"
// The other-functions panel's video sources 0-7: "外部视频输入" ... "内部视频黄屏".
QStringList VideoSourceListEntries();

// A list option: the entry's index (0 ... n-1) or its text as the list shows it.
// Sets error (when it is still empty) for anything else; value stays as it was.
void ReadListChoice(const CommandArgs& args, const QString& option, const QStringList& entries,
                    int& value, QString& error);

// The help line part that lists a list's entries: `0 "⒈…", 1 "⒉…", ...`.
QString ListEntriesHelp(const QStringList& entries);

}  // namespace zimu::cli
