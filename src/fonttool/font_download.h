#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

#include "operations/operation_result.h"

namespace zimu {

class Operator;
class ProgramFolder;
class SerialLink;

// A library file made ready for the device's 51 blocks: a shorter file is padded
// with 0x00 (no ink) to 208,896 bytes, as the device's fixed buffer holds it; an
// empty or a longer file is refused with a message naming it.
struct FontDownloadImage {
    std::optional<QByteArray> image;
    QString refusal;
};
FontDownloadImage PrepareFontDownload(const QByteArray& file, const QString& path);

struct FontDownloadHooks {
    // Block k (0-50) of blocks is about to be sent; called on the operation's thread.
    // Shown to the operator as k + 1 of blocks.
    std::function<void(int block, int blocks)> onBlock;
    // The file the operator chose, before it is read.
    std::function<void(const QString& path)> onFile;
};

// Where the choice of "下载字库" starts: the folder the last choice came from while
// it exists, else the folder "生成字库" writes the library to once it is there, else
// the program folder.
QString FontDownloadStartFolder(const ProgramFolder& folder);

// "下载字库": the file choice ("All files (*.bin)", starting at FontDownloadStartFolder;
// cancel: nothing happens; the chosen file's folder is kept for the next choice), the
// file read and prepared, then for each block k: 5A 5B FF 91 k drained, the 4096
// bytes, 0x55 within 5500 ms, 20 ms. A block without it ends the download with
// "返回错误2  " + k (title "错误"); after block 50 "下载完成" (title "ok", information
// icon). A missing or unreadable file is refused with a message naming it; nothing is
// sent.
[[nodiscard]] OperationResult DownloadFontLibrary(SerialLink& link, Operator& op,
                                                  const ProgramFolder& folder,
                                                  const FontDownloadHooks& hooks = {});

// The same for a file already chosen (zimu-cli's argument).
[[nodiscard]] OperationResult DownloadFontFile(SerialLink& link, Operator& op, const QString& path,
                                               const FontDownloadHooks& hooks = {});

}  // namespace zimu
