// The 12-byte answer to 0xE0: parsed, reported as "读出图形参数", and the
// production graphic's box and origin computed from it.
#include "fuzz_support.h"
#include "protocol/graphic_params.h"
#include "readback/graphic_report.h"
#include "readback/production_drawing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {  // NOLINT
    using namespace zimu;
    const QByteArray reply = fuzz::InputBytes(data, size);
    if (ParseGraphicParams(reply).has_value() != (reply.size() == 12)) {
        __builtin_trap();  // exactly 12 bytes are an answer
    }
    if (const auto params = ParseGraphicParams(reply.left(12))) {
        (void)GraphicParamsReport(*params);
        const QSize box = ProductionBoxSize(*params);
        (void)ProductionOrigin(box);
    }
    return 0;
}
