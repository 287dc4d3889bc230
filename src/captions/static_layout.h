#pragma once

#include <QString>

#include <optional>

namespace zimu {

// A static caption laid out in lines of the built-in font of mode 2 (16 characters
// of 48 x 48 dots a line) or mode 3 (24 characters of 32 x 32 dots): a final line
// break dropped, runs of line breaks shortened, long lines wrapped.
struct StaticLayout {
    // The text with CR LF between its lines; nothing when the dots would not fit
    // the device's buffer (bufferRefusal()).
    std::optional<QString> text;
    // More than 480 scan lines with the spacing: the operator is warned
    // (scanLineWarning()), the caption is still sent.
    bool tooManyScanLines = false;

    int lines = 0;
    int longestLine = 0;  // characters
    int scanLines = 0;
    long long dotBytes = 0;
};

// mode 2 or 3 (any other mode lays out as 2); lineSpacing 0-16 scan lines.
StaticLayout LayoutStaticText(const QString& text, int mode, int lineSpacing);

// The device buffer that holds a static caption's dots, in bytes.
inline constexpr long long kStaticCaptionBufferBytes = 33152;
inline constexpr int kMaxStaticScanLines = 480;

// Shown with the error icon and an empty title.
QString ScanLineWarning();
QString BufferRefusal();

}  // namespace zimu
