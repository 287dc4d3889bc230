#include "cli/list_choice.h"

namespace zimu::cli {

QStringList BackgroundListEntries() {
    return {QStringLiteral("⒈灰透明背景A"),  QStringLiteral("⒉灰透明背景B"),
            QStringLiteral("⒊灰透明背景C"),  QStringLiteral("⒋灰透明背景D"),
            QStringLiteral("⒌黑背景覆盖"),   QStringLiteral("⒍灰背景覆盖"),
            QStringLiteral("⒎无背景全透明"), QStringLiteral("⒏背景白色")};
}

QStringList BrightnessListEntries() {
    return {QStringLiteral("⒈字符最亮"), QStringLiteral("⒉字符较亮"), QStringLiteral("⒊字符较暗"),
            QStringLiteral("⒋字符最暗"), QStringLiteral("⒌黑色字符")};
}

QStringList VideoSourceListEntries() {
    return {QStringLiteral("外部视频输入"), QStringLiteral("内部视频黑屏"),
            QStringLiteral("内部视频蓝屏"), QStringLiteral("内部视频红屏"),
            QStringLiteral("内部视频紫屏"), QStringLiteral("内部视频绿屏"),
            QStringLiteral("内部视频青屏"), QStringLiteral("内部视频黄屏")};
}

QStringList ColourListEntries() {
    return {QStringLiteral("白色"), QStringLiteral("黑色")};
}

void ReadListChoice(const CommandArgs& args, const QString& option, const QStringList& entries,
                    int& value, QString& error) {
    if (!error.isEmpty() || !args.has(option)) {
        return;
    }
    const QString text = args.value(option);
    const qsizetype byText = entries.indexOf(text);
    if (byText >= 0) {
        value = static_cast<int>(byText);
        return;
    }
    bool ok = false;
    const int index = text.toInt(&ok);
    if (ok && index >= 0 && index < entries.size()) {
        value = index;
        return;
    }
    error = QStringLiteral("%1 needs an entry of the list (0-%2 or its text): %3")
                .arg(option)
                .arg(entries.size() - 1)
                .arg(ListEntriesHelp(entries));
}

QString ListEntriesHelp(const QStringList& entries) {
    QStringList parts;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        parts << QStringLiteral("%1 \"%2\"").arg(i).arg(entries.at(i));
    }
    return parts.join(QStringLiteral(", "));
}

}  // namespace zimu::cli
