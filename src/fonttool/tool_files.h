#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

#include "fonttool/font_files.h"
#include "fonttool/font_generation.h"
#include "operations/operation_result.h"

namespace zimu {

// What the tool's buttons write, shared by the window and zimu-cli. None shows a
// message: the result names the file that failed, paths lists what was written.
struct WrittenFiles {
    OperationResult result;
    QStringList paths;
};

// "生成字库": the .bin, then the .H with the comments.
[[nodiscard]] WrittenFiles WriteGeneratedFont(const FontToolPaths& paths,
                                              const GeneratedFont& font);
// "保存字库": the .bin from the library in memory.
[[nodiscard]] WrittenFiles SaveLibrary(const FontToolPaths& paths, const FontLibrary& library);
// "生成H文件": the .H from the library in memory, 24 bytes a line, no comments.
[[nodiscard]] WrittenFiles WritePlainHeader(const FontToolPaths& paths, const FontLibrary& library);
// "Command12": the code map drawn from the library, as "字库代码图.jpg" (BMP inside).
[[nodiscard]] WrittenFiles WriteCodeMap(const FontToolPaths& paths, const FontLibrary& library);
// The picture export of one picture as "pic" + k + ".H" in "mypic" (created when
// missing); a picture beyond the limits is refused with the limit's message.
[[nodiscard]] WrittenFiles ExportPictureArray(const FontToolPaths& paths, int k,
                                              const QImage& picture);
// "Command1": the 61 circle pictures exported in turn; shown(k, picture, line) is
// called for each before its export (the window shows it). Stops at the first failure.
[[nodiscard]] WrittenFiles ExportCirclePictures(
    const FontToolPaths& paths,
    const std::function<void(int k, const QImage& picture, const QString& line)>& shown = {});

}  // namespace zimu
