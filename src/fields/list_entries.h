#pragma once

#include <QStringList>

namespace zimu {

// The texts of the lists whose entry is a value sent to the devices, in list
// order, for the window's lists and zimu-cli's options and results alike.

// The send modes 0-6: "滚动—大号字" ... "二维码或台标".
QStringList SendModeNames();
// Picture and caption backgrounds 0-7: "⒈灰透明背景A" ... "⒏背景白色".
QStringList BackgroundNames();
// Character or picture brightness 0-4: "⒈字符最亮" ... "⒌黑色字符".
QStringList BrightnessNames();
// The picture's black/white 0-1: "白色", "黑色".
QStringList BlackWhiteNames();
// Video sources 0-7: "外部视频输入", then the seven internal screens.
QStringList VideoSourceNames();
// Boot display items 0-7 without the saved/not-saved suffix: "全部关闭" ... "全部打开".
QStringList DisplayItemNames();

}  // namespace zimu
