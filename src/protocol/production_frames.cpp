/*
 * Builds the production-graphic read and the continue byte, reads the 2-byte length answer, and
 * splits that length around the continue byte.
 */
#include "protocol/production_frames.h"

#include <algorithm>

#include "protocol/frame.h"
#include "protocol/frames.h"

namespace zimu {

QByteArray ReadProductionGraphicFrame() {
    return FrameBuilder(kBroadcastAddress, command::kReadProductionGraphics).whole();
}

QByteArray ProductionContinueByte() {
    return QByteArray(1, '\x77');
}

std::optional<int> ParseProductionLength(const QByteArray& answer) {
    if (answer.size() != 2) {
        return std::nullopt;
    }
    return static_cast<quint8>(answer.at(0)) * 256 + static_cast<quint8>(answer.at(1));
}

ProductionParts ProductionPartsOf(int length) {
    // Length 40000 gives 32000 and 8000; a negative length gives 0 and 0.
    const int first = std::clamp(length, 0, kProductionFirstPartBytes);
    return {first, std::max(length - first, 0)};
}

}  // namespace zimu
