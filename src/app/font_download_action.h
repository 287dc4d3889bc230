#pragma once

class QWidget;

namespace zimu::app {

class WindowServices;

// "下载字库" of the main window: the file choice, then the 51 blocks off the
// window's thread, with a small window over parent that shows the block being
// sent on a progress bar ("fontDownloadProgress").
void RunFontDownload(WindowServices& window, QWidget* parent);

}  // namespace zimu::app
