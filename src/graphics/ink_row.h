#pragma once

#include <QRgb>

#include <cstdint>

#include "graphics/ink_threshold.h"

namespace zimu {

// The ways one row of pixels can be turned into dots; all give the same bytes.
enum class InkRowKernel {
    Scalar,  // one pixel at a time, any CPU
    Sse2,    // 16 pixels at a time (every x86-64 CPU)
    Avx2,    // 32 pixels at a time, when the CPU has AVX2
};

// Whether this build and this CPU can run the kernel.
bool InkRowKernelRuns(InkRowKernel kernel);
// The fastest kernel this CPU runs, decided once.
InkRowKernel FastestInkRowKernel();

// Packs count pixels into (count + 7) / 8 bytes, leftmost pixel in bit 7, 1 = ink;
// the unused low bits of a last partial byte are 0. The kernel must run here.
void PackInkRow(InkRowKernel kernel, const QRgb* pixels, int count, InkThreshold threshold,
                std::uint8_t* out);

}  // namespace zimu
