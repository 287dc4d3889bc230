#include "app/panels/stored_caption_text.h"

#include "operator/operator.h"
#include "settings/program_folder.h"
#include "settings/settings_files.h"

namespace zimu::app {

QString loadCaptionText(const ProgramFolder& folder, Operator& op, const QString& name) {
    // The longest scrolling caption a device takes; a longer stored text would
    // only keep the editor busy laying it out.
    constexpr qsizetype kMaxCaptionChars = 2000;
    QString text = LoadTextSetting(folder, name);
    if (text.size() > kMaxCaptionChars) {
        text.truncate(kMaxCaptionChars);
        op.message(QStringLiteral("文件%1.TXT中的文字太长，只载入了前%2个字符")
                       .arg(name)
                       .arg(kMaxCaptionChars),
                   QString(), Operator::Icon::Warning);
    }
    return text;
}

}  // namespace zimu::app
