#include "app/panels/stored_caption_text.h"

#include <QFileInfo>

#include "captions/caption_encoding.h"
#include "operator/operator.h"
#include "settings/program_folder.h"
#include "settings/settings_files.h"

namespace zimu::app {

QString LoadCaptionText(const ProgramFolder& folder, Operator& op, const QString& fileName) {
    // Far above any caption that can be sent: a longer stored text would only keep
    // the editor busy laying it out.
    constexpr qsizetype kMaxCaptionChars = kMaxLoadedCaptionCharacters;
    QString text = LoadTextFile(folder, fileName);
    if (text.size() > kMaxCaptionChars) {
        text.truncate(kMaxCaptionChars);
        // The message names every caption file with ".TXT", "pic_char.txt" too.
        op.message(QStringLiteral("文件%1.TXT中的文字太长，只载入了前%2个字符")
                       .arg(QFileInfo(fileName).completeBaseName())
                       .arg(kMaxCaptionChars),
                   QString(), Operator::Icon::Warning);
    }
    return text;
}

}  // namespace zimu::app
