// "图文" → "预览": what the current panel would put on a device's screen, before
// anything is sent; and live, the screen of the virtual device the window runs on.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include "app/screen_preview_window.h"
#include "line_marker.h"
#include "preview/screen_renderer.h"
#include "sim_process.h"
#include "window_fixture.h"

namespace zimu::app::test {
namespace {

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

ScreenPreviewWindow* OpenPreview(Form1& window) {
    Child<QAction>(window, "actionScreenPreview")->trigger();
    return window.screenPreview();
}

TEST_F(WindowTest, PreviewShowsTheStaticCaptionWhereThePanelPutsItBeforeSending) {
    auto w = startWithoutPort();
    w->selectSendMode(2);
    Child<QTextEdit>(*w, "RichTextBox1_0")->setPlainText(QStringLiteral("预览测试"));
    Child<QLineEdit>(*w, "Text4")->setText(QStringLiteral("200"));
    Child<QLineEdit>(*w, "Text21")->setText(QStringLiteral("300"));
    Child<QComboBox>(*w, "Combo21")->setCurrentIndex(4);  // "⒌黑背景覆盖"

    ScreenPreviewWindow* preview = OpenPreview(*w);
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("预览"));
    const QImage shown = preview->shownScreen();
    ASSERT_EQ(shown.size(), QSize(872, 625));
    // Four characters of 48 dots, covered black, at 200, 300; the video around them.
    EXPECT_EQ(shown.pixel(200, 300), kBlack);
    EXPECT_EQ(shown.pixel(391, 347), kBlack);
    EXPECT_EQ(shown.pixel(392, 300), preview::TestPicture().pixel(392, 300));
    EXPECT_EQ(shown.pixel(199, 300), preview::TestPicture().pixel(199, 300));
    EXPECT_TRUE(
        Child<QLabel>(*preview, "previewNote")->text().contains(QStringLiteral("尚未发送")));

    // The panel's new offset shows once the preview reads the panel again.
    Child<QLineEdit>(*w, "Text4")->setText(QStringLiteral("500"));
    preview->reload();
    EXPECT_EQ(preview->shownScreen().pixel(500, 300), kBlack);
    EXPECT_EQ(preview->shownScreen().pixel(200, 300), preview::TestPicture().pixel(200, 300));
    // Nothing to send: the video alone, and no box interrupts the operator.
    Child<QTextEdit>(*w, "RichTextBox1_0")->clear();
    op_.clear();
    preview->reload();
    EXPECT_EQ(preview->shownScreen(), preview::TestPicture());
    EXPECT_TRUE(op_.messages().isEmpty());
}

TEST_F(WindowTest, PreviewShowsTheVirtualDevicesScreenLiveWhenTheWindowRunsOnIt) {
    // The demo's layout (scripts/run-demo): the line's link and the screens in the folder.
    const QString screens = QDir(dir_.path()).filePath(QStringLiteral("zimu-sim-screen"));
    zimu::test::SimProcess sim({QStringLiteral("--link"),
                                QDir(dir_.path()).filePath(QStringLiteral("zimu-sim.tty")),
                                QStringLiteral("--screen"), screens});
    ASSERT_TRUE(sim.started());
    auto w = startOn(sim);
    ScreenPreviewWindow* preview = OpenPreview(*w);
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(Child<QLabel>(*preview, "previewNote")->text().contains(QStringLiteral("实时")));
    // The device's on-screen graphic is there (its left edge at 260, 288).
    EXPECT_EQ(preview->shownScreen().pixel(260, 288), kWhite);
    EXPECT_EQ(preview->shownScreen(), QImage(QDir(screens).filePath(QStringLiteral("dev0.png")))
                                          .convertToFormat(preview->shownScreen().format()));

    // "关闭OSD" on the keypad: the device hides it and the preview follows by itself.
    QTest::mouseClick(Child<QPushButton>(*w, "Command9_5"), Qt::LeftButton);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return preview->shownScreen().pixel(260, 288) != kWhite; }, 3000));
    EXPECT_EQ(preview->shownScreen().pixel(260, 288), preview::TestPicture().pixel(260, 288));
}

}  // namespace
}  // namespace zimu::app::test
