#pragma once

class QCoreApplication;

namespace zimu::app {

// Loads Qt's own Chinese translation, so the standard boxes and the file dialog
// read "是", "否", "确定", "取消". False (and English buttons) when the
// translation files are not installed.
bool InstallChineseTranslations(QCoreApplication& app);

}  // namespace zimu::app
