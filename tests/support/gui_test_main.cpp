#include <QApplication>

#include <gtest/gtest.h>

// Window tests need a full QApplication; ctest sets QT_QPA_PLATFORM=offscreen.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The window finds its shipped help texts as an installed program does.
    const QByteArray dataDirs = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS",
            QByteArray(ZIMU_BUILD_SHARE_DIR) + (dataDirs.isEmpty() ? "" : ":" + dataDirs));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
