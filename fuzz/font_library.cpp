// A font-library file the operator opens or downloads: read, viewed by the glyph
// editor (show, store, next), drawn as the code map, and made ready for the download.
#include <QGuiApplication>

#include "fonttool/code_map.h"
#include "fonttool/font_download.h"
#include "fonttool/font_files.h"
#include "fonttool/font_library.h"
#include "fonttool/glyph_editing.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {  // NOLINT
    zimu::fuzz::UseOffscreenPlatform();
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {  // NOLINT
    using namespace zimu;
    const QByteArray bytes = fuzz::InputBytes(data, size);
    fuzz::ScratchFolder& scratch = fuzz::ScratchFolder::instance();
    scratch.reset();
    const QString path = scratch.write(QStringLiteral("zk16_9100.bin"), bytes);
    (void)PrepareFontDownload(bytes, path);
    LoadedLibrary loaded = ReadLibraryFile(path);
    if (!loaded.library) {
        return 0;
    }
    FontLibrary& library = *loaded.library;
    const int last = library.lastEditorGlyph();
    if (last >= 0 && !library.holdsEditorGlyph(last)) {
        __builtin_trap();
    }
    GlyphCells cells;
    for (int n : {0, last, last + 1, kSmallGlyphCount - 1, kSmallGlyphCount}) {
        ShowGlyph(library, n, cells);
        (void)StoreGlyph(cells, n, library);
        (void)NextGlyph(n, library);
    }
    if (size < 4096) {  // the map draws every glyph: small libraries keep the run fast
        (void)DrawCodeMap(library);
    }
    return 0;
}
