// The production graphic: the 12-byte 0xE0 answer, the 2-byte length w, then the
// bitmap, split by w and drawn over the 1280 x 800 background as the read-back does.
#include <QImage>

#include "fuzz_support.h"
#include "protocol/graphic_params.h"
#include "protocol/production_frames.h"
#include "readback/production_drawing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {  // NOLINT
    using namespace zimu;
    static QImage background(1280, 800, QImage::Format_RGB32);
    const QByteArray reply = fuzz::InputBytes(data, size);
    const auto params = ParseGraphicParams(reply.left(12));
    const auto length = ParseProductionLength(reply.mid(12, 2));
    if (!params || !length) {
        return 0;
    }
    const ProductionParts parts = ProductionPartsOf(*length);
    if (parts.first < 0 || parts.rest < 0 || parts.first + parts.rest != *length ||
        parts.first > kProductionFirstPartBytes) {
        __builtin_trap();
    }
    const QByteArray bitmap = reply.mid(14);
    DrawProductionBitmap(background, bitmap.left(*length),
                         ProductionOrigin(ProductionBoxSize(*params)));
    return 0;
}
