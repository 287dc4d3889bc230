// Text from outside: GBK files decoded (with their UTF-8 fallbacks), and caption text
// encoded for the device's built-in fonts. Checks the encoder's promise of whole
// two-byte characters.
#include <QString>

#include "captions/caption_encoding.h"
#include "common/gbk.h"
#include "fuzz_support.h"
#include "protocol/readback_frames.h"

namespace {

// Every byte pair of an encoded caption is one character: only a lone CR or LF is
// a single byte.
void CheckWholeCharacters(const QByteArray& bytes) {
    if (bytes.size() % 2 != 0 && bytes.size() != 1) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {  // NOLINT
    using namespace zimu;
    const QByteArray bytes = fuzz::InputBytes(data, size);
    const QString gbk = DecodeGbk(bytes);
    (void)DecodeGbkOrUtf8(bytes);
    (void)DecodeUtf8OrGbk(bytes);
    (void)DecodeCaptionPairs(bytes);
    for (const QString& text : {gbk, QString::fromUtf8(bytes)}) {
        const QByteArray encoded = EncodeGbk(text);
        if (IsGbkEncodable(text) && DecodeGbk(encoded) != text) {
            __builtin_trap();  // an encodable text survives the round trip
        }
        const QString caption = NormaliseCaptionText(text);
        (void)CaptionWithCrLf(text);
        CheckWholeCharacters(EncodeScrollText(caption));
        (void)EncodeStaticText(caption);
        (void)CheckScrollLength(caption);
    }
    return 0;
}
