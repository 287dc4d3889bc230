#include "graphics/ink_row.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ZIMU_X86_KERNELS 1
#include <immintrin.h>
#endif

namespace zimu {

namespace {

// Colour numbers lie in [0, 2^24), so a threshold clamped to [0, 2^24] decides every pixel
// as the 64-bit one does, and fits a signed 32-bit compare.
std::int32_t LimitOf(InkThreshold threshold) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(threshold.value, 0, 1 << 24));
}

void PackScalar(const QRgb* pixels, int count, std::int32_t limit, std::uint8_t* out) {
    for (int x = 0; x < count; x += 8) {
        const int end = std::min(count, x + 8);
        unsigned byte = 0;
        for (int i = x; i < x + 8; ++i) {
            const bool ink = i < end && static_cast<std::int32_t>(ColourNumber(pixels[i])) < limit;
            byte = (byte << 1) | (ink ? 1u : 0u);
        }
        *out++ = static_cast<std::uint8_t>(byte);
    }
}

#ifdef ZIMU_X86_KERNELS

// Four pixels 0xAARRGGBB to colour numbers 0x00BBGGRR: swapping the 16-bit halves gives
// 0xGGBBAARR, of which blue and red stay; green comes from the pixel itself.
inline __m128i ColourNumbers(__m128i pixels) {
    const __m128i swapped = _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels, 0xB1), 0xB1);
    return _mm_or_si128(_mm_and_si128(swapped, _mm_set1_epi32(0x00FF00FF)),
                        _mm_and_si128(pixels, _mm_set1_epi32(0x0000FF00)));
}

// Eight 16-bit lanes in reverse order.
inline __m128i ReversedWords(__m128i words) {
    return _mm_shuffle_epi32(_mm_shufflehi_epi16(_mm_shufflelo_epi16(words, 0x1B), 0x1B), 0x4E);
}

void PackSse2(const QRgb* pixels, int count, std::int32_t limit, std::uint8_t* out) {
    const __m128i below = _mm_set1_epi32(limit);
    int x = 0;
    for (; x + 16 <= count; x += 16) {
        const auto* block = reinterpret_cast<const __m128i*>(pixels + x);
        __m128i ink[4];
        for (int k = 0; k < 4; ++k) {
            ink[k] = _mm_cmplt_epi32(ColourNumbers(_mm_loadu_si128(block + k)), below);
        }
        // Each group of eight reversed, so that the byte mask has the leftmost pixel in bit 7.
        const __m128i bytes = _mm_packs_epi16(ReversedWords(_mm_packs_epi32(ink[0], ink[1])),
                                              ReversedWords(_mm_packs_epi32(ink[2], ink[3])));
        const auto bits = static_cast<std::uint16_t>(_mm_movemask_epi8(bytes));
        std::memcpy(out + x / 8, &bits, sizeof bits);  // little-endian: pixels 0-7 first
    }
    PackScalar(pixels + x, count - x, limit, out + x / 8);
}

__attribute__((target("avx2"))) void PackAvx2(const QRgb* pixels, int count, std::int32_t limit,
                                              std::uint8_t* out) {
    // Within each 128-bit half: the four pixels in reverse order, each as 0x00BBGGRR.
    const __m256i toNumbers =
        _mm256_setr_epi8(14, 13, 12, -1, 10, 9, 8, -1, 6, 5, 4, -1, 2, 1, 0, -1,  //
                         14, 13, 12, -1, 10, 9, 8, -1, 6, 5, 4, -1, 2, 1, 0, -1);
    const __m256i below = _mm256_set1_epi32(limit);
    int x = 0;
    for (; x + 8 <= count; x += 8) {
        const __m256i loaded = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + x));
        // Halves swapped too: pixels 7..0, so the sign mask has pixel 0 in bit 7.
        const __m256i numbers =
            _mm256_shuffle_epi8(_mm256_permute4x64_epi64(loaded, 0x4E), toNumbers);
        const __m256i ink = _mm256_cmpgt_epi32(below, numbers);
        out[x / 8] = static_cast<std::uint8_t>(_mm256_movemask_ps(_mm256_castsi256_ps(ink)));
    }
    PackScalar(pixels + x, count - x, limit, out + x / 8);
}

#endif

}  // namespace

bool InkRowKernelRuns(InkRowKernel kernel) {
    switch (kernel) {
        case InkRowKernel::Scalar:
            return true;
#ifdef ZIMU_X86_KERNELS
        case InkRowKernel::Sse2:
            return true;
        case InkRowKernel::Avx2:
            return __builtin_cpu_supports("avx2");
#else
        default:
            return false;
#endif
    }
    return false;
}

InkRowKernel FastestInkRowKernel() {
    static const InkRowKernel fastest = [] {
        for (const InkRowKernel kernel : {InkRowKernel::Avx2, InkRowKernel::Sse2}) {
            if (InkRowKernelRuns(kernel)) {
                return kernel;
            }
        }
        return InkRowKernel::Scalar;
    }();
    return fastest;
}

void PackInkRow(InkRowKernel kernel, const QRgb* pixels, int count, InkThreshold threshold,
                std::uint8_t* out) {
    const std::int32_t limit = LimitOf(threshold);
    switch (kernel) {
#ifdef ZIMU_X86_KERNELS
        case InkRowKernel::Sse2:
            PackSse2(pixels, count, limit, out);
            return;
        case InkRowKernel::Avx2:
            PackAvx2(pixels, count, limit, out);
            return;
#endif
        default:
            PackScalar(pixels, count, limit, out);
            return;
    }
}

}  // namespace zimu
