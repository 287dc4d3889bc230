#include "graphics/picture_file.h"

#include "operator/operator.h"

namespace zimu {

QStringList PictureFileFilters() {
    // In the operator's language, as the rest of the dialog.
    return {QStringLiteral("图片文件 (*.bmp *.gif *.jpg *.jpeg *.ico *.png)")};
}

QString ChoosePictureFile(Operator& op, const QString& startFolder) {
    const std::optional<QString> chosen =
        op.chooseOpenFile(QStringLiteral("打开"), PictureFileFilters(), startFolder);
    return chosen.value_or(QString());
}

}  // namespace zimu
