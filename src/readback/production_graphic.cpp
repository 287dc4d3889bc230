#include "readback/production_graphic.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

#include <optional>

#include "graphics/drawing_surface.h"
#include "graphics/fit_picture.h"
#include "link/serial_link.h"
#include "link/transaction.h"
#include "operator/operator.h"
#include "protocol/graphic_params.h"
#include "protocol/keypad_frames.h"
#include "protocol/production_frames.h"
#include "readback/production_drawing.h"
#include "settings/file_names.h"
#include "settings/program_folder.h"
#include "settings/settings_files.h"

namespace zimu {

namespace {

constexpr int kPictureHeightLimit = 450;
constexpr int kThumbnailHeightLimit = 150;

// What the device sent: the style it shows, its box, and the bitmap bytes.
struct ReadBitmap {
    GraphicParams params;
    QByteArray bitmap;
};

OperationResult Failed(Operator& op, const QString& text) {
    op.message(text, QString(), Operator::Icon::None);
    return OperationResult::noAnswer(text);
}

// More bytes than the device announced: two devices answered, or the line babbles.
OperationResult Surplus(Operator& op, SerialLink& link) {
    link.clearInput();
    const QString text = QStringLiteral("通信错误8");
    op.message(text, QString(), Operator::Icon::None);
    return OperationResult::wrongAnswer(text);
}

// The device's side of the read; the port is closed when this returns.
std::optional<ReadBitmap> ReadFromDevice(SerialLink& link, Operator& op,
                                         ProductionGraphicRead& result,
                                         const std::function<void(int)>& showLength) {
    OperationResult& status = result.status;
    Transaction transaction(link);
    if (transaction.write(ReadGraphicParamsFrame()) != SerialError::None) {
        status = OperationResult::portFailed(transaction.error());
        return std::nullopt;
    }
    const std::optional<QByteArray> paramsAnswer =
        transaction.await(kGraphicParamsLength, kGraphicParamsTimeoutMs);
    const std::optional<GraphicParams> params =
        paramsAnswer ? ParseGraphicParams(*paramsAnswer) : std::nullopt;
    if (!params) {
        // A style and box no device sent would name and place the pictures wrongly.
        status = Failed(op, QStringLiteral("通信错误！"));
        return std::nullopt;
    }
    ReadBitmap read{*params, {}};

    transaction.write(ReadProductionGraphicFrame());
    // The length may arrive together with the first bitmap bytes.
    const std::optional<QByteArray> lengthAnswer =
        transaction.awaitPart(2, kProductionLengthTimeoutMs);
    const std::optional<int> length =
        lengthAnswer ? ParseProductionLength(*lengthAnswer) : std::nullopt;
    if (!length) {
        status = transaction.ok() ? Failed(op, QStringLiteral("通信错误1"))
                                  : OperationResult::portFailed(transaction.error());
        return std::nullopt;
    }
    result.announcedLength = *length;
    if (showLength) {
        showLength(*length);
    }
    if (*length == 0) {
        // No bitmap: two blank pictures would pass for the device's graphic.
        const QString text = ProductionEmptyMessage();
        op.message(text, QString(), Operator::Icon::Error);
        status = OperationResult::wrongAnswer(text);
        return std::nullopt;
    }
    const ProductionParts parts = ProductionPartsOf(*length);
    if (parts.first > 0) {
        // Whatever comes beyond the first part stays queued for the rest.
        const std::optional<QByteArray> first =
            transaction.awaitPart(parts.first, kProductionPartTimeoutMs);
        if (!first) {
            status = Failed(op, QStringLiteral("通信错误0"));
            return std::nullopt;
        }
        read.bitmap = *first;
        op.showProgress(parts.first, *length);
    }
    if (parts.rest == 0 && link.InBufferCount() > 0) {
        // The whole bitmap came in the first part; anything after it is surplus
        // (with a rest, the wait for the rest ends on it).
        status = Surplus(op, link);
        return std::nullopt;
    }
    if (parts.rest > 0) {
        transaction.write(ProductionContinueByte());
        const std::optional<QByteArray> rest =
            transaction.await(parts.rest, kProductionPartTimeoutMs);
        if (!rest) {
            status = transaction.ok() ? Failed(op, QStringLiteral("通信错误8"))
                                      : OperationResult::portFailed(transaction.error());
            return std::nullopt;
        }
        read.bitmap += *rest;
        op.showProgress(*length, *length);
    }
    return read;
}

std::optional<QByteArray> BmpBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "BMP")) {
        return std::nullopt;
    }
    return bytes;
}

// Saves the drawing to path, then that file fitted into heightLimit lines over it.
bool SavePictureAndFit(const QImage& drawing, const QString& path, int heightLimit) {
    const std::optional<QByteArray> whole = BmpBytes(drawing);
    if (!whole || !QDir().mkpath(QFileInfo(path).absolutePath()) ||
        !WriteFileAtomically(path, *whole)) {
        return false;
    }
    DrawingSurface surface;
    if (FitPicture(surface, path, heightLimit, kReadBackWidthCap) != FitOutcome::Fitted) {
        return false;
    }
    const std::optional<QByteArray> fitted = BmpBytes(surface.image());
    return fitted && WriteFileAtomically(path, *fitted);
}

}  // namespace

QString ProductionEmptyMessage() {
    return QStringLiteral("设备回复的生产图形长度为0，没有读出图形");
}

ProductionGraphicRead ReadProductionGraphic(
    SerialLink& link, Operator& op, const ProgramFolder& folder,
    const std::function<void(int length)>& showLength,
    const std::function<void(const QImage& drawing, int style)>& showDrawing) {
    ProductionGraphicRead result;
    // Room for everything the device may announce, should it not wait for 0x77.
    link.setInputQueueSize(kProductionMaxLength);
    const std::optional<ReadBitmap> read = ReadFromDevice(link, op, result, showLength);
    if (!read) {
        return result;
    }
    result.style = read->params.style;

    ProductionBackground background =
        LoadProductionBackground(folder.path(files::kProductionBackgroundFile));
    result.backgroundFound = background.found;
    DrawProductionBitmap(background.image, read->bitmap,
                         ProductionOrigin(ProductionBoxSize(read->params)));
    if (showDrawing) {
        showDrawing(background.image, read->params.style);
    }

    const QString style = QString::number(read->params.style);
    result.picture = folder.path(QString(files::kProductionPictureFolder) + QStringLiteral("/S") +
                                 style + QStringLiteral(".jpg"));
    result.thumbnail = folder.path(QString(files::kProductionThumbnailFolder) +
                                   QStringLiteral("/xS") + style + QStringLiteral(".jpg"));
    for (const auto& [path, limit] : {std::pair{result.picture, kPictureHeightLimit},
                                      std::pair{result.thumbnail, kThumbnailHeightLimit}}) {
        if (!SavePictureAndFit(background.image, path, limit)) {
            const QString text = QStringLiteral("无法写入图片文件：") + path;
            op.message(text, QString(), Operator::Icon::Error);
            result.status = OperationResult::refused(text);
            return result;
        }
    }
    op.message(QStringLiteral("ok"), QString(), Operator::Icon::None);
    result.status = OperationResult::ok(QStringLiteral("ok"));
    return result;
}

}  // namespace zimu
