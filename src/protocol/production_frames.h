#pragma once

#include <QByteArray>

#include <optional>

namespace zimu {

// The production-graphic read 0xE9: the device answers a 2-byte length w (high
// byte first), then its 1-bit graphic bitmap in two parts. The first part is at
// most 32000 bytes; the rest follows only after the program asks with 0x77.

inline constexpr int kProductionLengthTimeoutMs = 1550;
inline constexpr int kProductionPartTimeoutMs = 8000;
inline constexpr int kProductionFirstPartBytes = 32000;
// The largest length the two bytes can announce: the input queue must hold it.
inline constexpr int kProductionMaxLength = 65535;

// 109 bytes (872 dots) a line, most significant bit leftmost, set = lit; 520 lines drawn.
inline constexpr int kProductionBytesPerLine = 109;
inline constexpr int kProductionLines = 520;

QByteArray ReadProductionGraphicFrame();  // 5A 5B FF E9
QByteArray ProductionContinueByte();      // the single byte 77: "send the rest"

// w from the 2-byte answer, or nothing when it is not exactly 2 bytes.
std::optional<int> ParseProductionLength(const QByteArray& answer);

// How w splits into the part before and the part after the continue byte.
struct ProductionParts {
    int first = 0;
    int rest = 0;
};
ProductionParts ProductionPartsOf(int length);

}  // namespace zimu
