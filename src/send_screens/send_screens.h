#pragma once

#include <QString>

#include "graphics/logo_download.h"
#include "preview/screen_state.h"
#include "protocol/caption_frames.h"
#include "protocol/dot_matrix.h"
#include "protocol/picture_frames.h"

namespace zimu {

// The screen one send produces on a device that shows nothing else: the external input,
// every display item on, and only what the send puts there. The scrolling caption
// starts at 0 on the screen's clock.

// "刷新发送" in mode 0 (large) or 1 (small): the caption as the device receives it.
preview::ScreenState ScrollSendScreen(const QString& text, int mode);
// "刷新发送" in mode 2 (large) or 3 (small): laid out in lines as it is sent, with its
// spacing, offsets, brightness and background; a caption the layout refuses shows nothing.
preview::ScreenState StaticSendScreen(const QString& text, int mode,
                                      const StaticCaptionParams& params);
// "图片下载": the dots in their colour ("图片黑/白") over no background.
preview::ScreenState PictureSendScreen(const DotMatrix& dots, PicturePlacement placement,
                                       int colourIndex);
// "<< 字符下载": the dots in their colour on their background.
preview::ScreenState CharacterSendScreen(const DotMatrix& dots, PicturePlacement placement,
                                         int colourIndex, int backgroundIndex);
// "生成二维码并下载" / "台标图片下载": the dots in the look the header carries, with the
// rhythm of the QR code.
preview::ScreenState LogoSendScreen(const DotMatrix& dots, const LogoDownload& download);

// The moment to draw a send's screen: with a scrolling caption, when its head has
// crossed to the left edge, so as much of it as fits is on screen; else 0.
qint64 SendScreenMs(const preview::ScreenState& state);

}  // namespace zimu
