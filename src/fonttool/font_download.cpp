/*
 * Sends a font library to the device. The operator picks a file and its folder is remembered; the
 * file is then checked, read and padded to the fixed download size. It goes out as numbered
 * blocks, each header drained before its data, each block acknowledged before the next. Refusals
 * and failures are shown through the Operator and returned as an OperationResult. The Transaction
 * is closed explicitly when an acknowledgement fails and after the last block.
 */
#include "fonttool/font_download.h"

#include <QDir>
#include <QFileInfo>

#include "fonttool/font_files.h"
#include "link/serial_link.h"
#include "link/transaction.h"
#include "operator/operator.h"
#include "protocol/font_frames.h"
#include "settings/file_names.h"
#include "settings/program_folder.h"
#include "settings/remembered_folder.h"
#include "settings/settings_files.h"

namespace zimu {

namespace {

const QString kErrorTitle = QStringLiteral("错误");

QString TooLongMessage(const QString& path) {
    return QStringLiteral("字库文件大于%1字节，设备放不下：").arg(kFontDownloadBytes) + path;
}

OperationResult Refuse(Operator& op, const QString& message) {
    op.message(message, kErrorTitle, Operator::Icon::Error);
    return OperationResult::refused(message);
}

// The file's bytes, or the message why it cannot be sent.
FontDownloadImage ReadDownloadFile(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        return {std::nullopt, QStringLiteral("字库文件不存在：") + path};
    }
    // The size is checked before reading, so an oversized regular file gets the too-long message
    // rather than being reported as unreadable. For anything that is not a regular file, the read
    // below decides.
    if (info.isFile() && info.size() > kFontDownloadBytes) {
        return {std::nullopt, TooLongMessage(path)};
    }
    const std::optional<QByteArray> bytes = ReadRegularFile(path, kFontDownloadBytes);
    if (!bytes) {
        return {std::nullopt, QStringLiteral("无法读取字库文件：") + path};
    }
    return PrepareFontDownload(*bytes, path);
}

}  // namespace

FontDownloadImage PrepareFontDownload(const QByteArray& file, const QString& path) {
    if (file.isEmpty()) {
        return {std::nullopt, QStringLiteral("字库文件是空的：") + path};
    }
    if (file.size() > kFontDownloadBytes) {
        return {std::nullopt, TooLongMessage(path)};
    }
    QByteArray image = file;
    // The file is copied and zero bytes are appended up to kFontDownloadBytes, e.g. a 17,808-byte
    // file gets 191,088 zeros to make 208,896.
    image.append(QByteArray(kFontDownloadBytes - file.size(), '\0'));
    return {image, QString()};
}

QString FontDownloadStartFolder(const ProgramFolder& folder) {
    // Three starting points in order. The second needs only the library's folder to exist, not the
    // library file itself.
    if (const std::optional<QString> kept =
            RememberedFolder(folder, files::kFontDownloadFolderFile)) {
        return *kept;
    }
    const QFileInfo library(FontToolPathsIn(folder).library);
    if (library.absoluteDir().exists()) {
        return library.absolutePath();
    }
    return folder.root();
}

OperationResult DownloadFontLibrary(SerialLink& link, Operator& op, const ProgramFolder& folder,
                                    const FontDownloadHooks& hooks) {
    const std::optional<QString> path = op.chooseOpenFile(
        QString(), {QStringLiteral("All files (*.bin)")}, FontDownloadStartFolder(folder));
    // An empty path counts as a cancel, like no choice at all.
    if (!path || path->isEmpty()) {
        return OperationResult::cancelled();
    }
    // Only where the next choice starts: a folder that cannot be kept costs no download.
    static_cast<void>(RememberFolderOf(folder, files::kFontDownloadFolderFile, *path));
    return DownloadFontFile(link, op, *path, hooks);
}

OperationResult DownloadFontFile(SerialLink& link, Operator& op, const QString& path,
                                 const FontDownloadHooks& hooks) {
    if (hooks.onFile) {
        hooks.onFile(path);
    }
    // The file is prepared before the Transaction is opened, so a refused file sends nothing to
    // the port.
    const FontDownloadImage prepared = ReadDownloadFile(path);
    if (!prepared.image) {
        return Refuse(op, prepared.refusal);
    }
    Transaction transaction(link);
    if (!transaction.ok()) {
        return OperationResult::portFailed(transaction.error());
    }
    for (int k = 0; k < kFontBlockCount; ++k) {
        if (hooks.onBlock) {
            hooks.onBlock(k, kFontBlockCount);
        }
        // k goes out as a single byte in the header, so it stays below 256 for the block count.
        transaction.send(FontBlockHeader(static_cast<std::uint8_t>(k)));
        // The header must have left before the data follows.
        link.WaitSent();
        transaction.send(FontBlockData(*prepared.image, k));
        // Checked once after both sends, so a failed header send is caught here too, before any
        // reply is awaited.
        if (!transaction.ok()) {
            return OperationResult::portFailed(transaction.error());
        }
        // Waits for one byte for up to kFontBlockAckTimeoutMs. No reply gives noAnswer, a wrong
        // byte wrongAnswer, each with the block number in its message.
        const std::optional<QByteArray> reply = transaction.await(1, kFontBlockAckTimeoutMs);
        if (!reply || !IsFontBlockAck(*reply)) {
            transaction.close();
            const QString message = QStringLiteral("返回错误2  ") + QString::number(k);
            op.message(message, kErrorTitle, Operator::Icon::Error);
            return reply ? OperationResult::wrongAnswer(message)
                         : OperationResult::noAnswer(message);
        }
        // Gives the device a pause after each acknowledged block, before the next header.
        PauseMs(kFontBlockPauseMs);
    }
    transaction.close();
    const QString done = QStringLiteral("下载完成");
    op.message(done, QStringLiteral("ok"), Operator::Icon::Information);
    return OperationResult::ok(done);
}

}  // namespace zimu
