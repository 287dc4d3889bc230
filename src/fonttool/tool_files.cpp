/*
 * Carries out the tool's file-writing actions and reports each one in a WrittenFiles. Every write
 * goes through Write, which overwrites the result with the latest attempt and adds the path only
 * when that write succeeds, so the result reflects the last write attempted. The actions that
 * write several files stop at the first failure. The generated font writes its header only after
 * the library file succeeds, and the circle export stops at the first picture that fails or is
 * refused.
 */
#include "fonttool/tool_files.h"

#include "common/gbk.h"
#include "fonttool/code_map.h"
#include "fonttool/header_text.h"
#include "fonttool/picture_array.h"

namespace zimu {

namespace {

// Keeps the write's result in written (a failure is reported from there) and adds
// path when it went well; true when it did.
bool Write(WrittenFiles& written, const QString& path, const QByteArray& bytes) {
    written.result = WriteToolFile(path, bytes);
    if (written.result.done()) {
        written.paths.append(path);
    }
    return written.result.done();
}

}  // namespace

WrittenFiles WriteGeneratedFont(const FontToolPaths& paths, const GeneratedFont& font) {
    WrittenFiles written;
    // The header is written only when the .bin succeeds; otherwise the .bin's failure stays as the
    // result and paths stays empty.
    if (Write(written, paths.library, font.library.bytes())) {
        Write(written, paths.header, HeaderFileBytes(font.headerText));
    }
    return written;
}

WrittenFiles SaveLibrary(const FontToolPaths& paths, const FontLibrary& library) {
    WrittenFiles written;
    Write(written, paths.library, library.bytes());
    return written;
}

WrittenFiles WritePlainHeader(const FontToolPaths& paths, const FontLibrary& library) {
    WrittenFiles written;
    Write(written, paths.header, HeaderFileBytes(PlainHeaderText(library.bytes())));
    return written;
}

WrittenFiles WriteCodeMap(const FontToolPaths& paths, const FontLibrary& library) {
    WrittenFiles written;
    Write(written, paths.codeMap, CodeMapFileBytes(DrawCodeMap(library)));
    return written;
}

WrittenFiles ExportPictureArray(const FontToolPaths& paths, int k, const QImage& picture) {
    WrittenFiles written;
    const PictureArray array = PackPictureArray(picture);
    // A refused picture writes no file and leaves paths empty; the result carries the limit's
    // message.
    if (array.refusal) {
        written.result = OperationResult::refused(*array.refusal);
        return written;
    }
    Write(written, PictureArrayPath(paths, k), EncodeGbk(PictureArrayText(array.bytes)));
    return written;
}

WrittenFiles ExportCirclePictures(
    const FontToolPaths& paths,
    const std::function<void(int k, const QImage& picture, const QString& line)>& shown) {
    WrittenFiles written;
    const QList<int> diameters = CircleDiameters();
    for (int k = 0; k < diameters.size(); ++k) {
        const QImage picture = CirclePicture(diameters.at(k));
        // An empty std::function is skipped, so zimu-cli can export without showing anything.
        if (shown) {
            shown(k, picture, CircleLine(picture.width(), diameters.at(k)));
        }
        const WrittenFiles one = ExportPictureArray(paths, k, picture);
        // The result is overwritten on each pass, so it holds the outcome of the last picture
        // tried, while paths collects every file written so far.
        written.result = one.result;
        written.paths += one.paths;
        if (!one.result.done()) {
            break;
        }
    }
    return written;
}

}  // namespace zimu
