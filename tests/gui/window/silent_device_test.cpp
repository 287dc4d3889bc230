// The window against a device that stops answering in the middle of an operation:
// the operation fails with its message, and the window is usable afterwards (input
// taken again, the busy notice gone, the port label as before, a second operation runs).
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

#include "app/clickable_label.h"
#include "sim_process.h"
#include "window_fixture.h"

namespace zimu::app::test {
namespace {

using zimu::test::SimProcess;

class SilentDeviceWindowTest : public WindowTest {
  protected:
    // Device 7 falls silent once its answers have put `answered` bytes on the line.
    std::unique_ptr<Form1> startOnDeviceThatStops(SimProcess& sim) {
        auto w = startOn(sim);
        w->show();
        w->showTargetPanel();
        QTest::mouseClick(Child<QRadioButton>(*w, "Option2_1"), Qt::LeftButton);
        Child<QLineEdit>(*w, "Text1")->setText(QStringLiteral("7"));
        op_.clear();
        return w;
    }
    static QStringList stopsAfter(int answered) {
        return {QStringLiteral("--devices"), QStringLiteral("7"), QStringLiteral("--device"),
                QStringLiteral("7,stop-after=%1").arg(answered)};
    }

    // The window after a failed operation: nothing running, no busy notice left
    // standing, no busy cursor, the port label unchanged, and typing reaches the editor.
    void expectUsable(Form1& w) {
        EXPECT_FALSE(w.deviceWorkRunning());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        int busy = 0;
        for (const auto& shown : op_.shown) {
            if (shown.kind == Kind::BusyNotice) {
                ++busy;
            } else if (shown.kind == Kind::HideNotice || shown.kind == Kind::Notice ||
                       shown.kind == Kind::Message) {
                busy = 0;  // a notice or box replaces the busy notice
            }
        }
        EXPECT_EQ(busy, 0) << "a busy notice is still shown";
        EXPECT_EQ(Child<QLabel>(w, "Label25")->text().toStdString(),
                  "串 口：COM1  波特率：115200BPS");
        auto* editor = Child<QTextEdit>(w, "RichTextBox1_0");
        editor->setFocus();
        editor->clear();
        QTest::keyClicks(editor, QStringLiteral("ok"));
        EXPECT_EQ(editor->toPlainText(), QStringLiteral("ok")) << "the window takes no input";
    }

    QString writePicture() {
        QImage image(64, 16, QImage::Format_RGB32);
        image.fill(Qt::white);
        for (int x = 0; x < 64; x += 2) {
            image.setPixel(x, 8, qRgb(0, 0, 0));
        }
        const QString path = dir_.path() + QStringLiteral("/line.png");
        EXPECT_TRUE(image.save(path));
        return path;
    }
};

// The caption goes out whole; the delivery query gets no answer.
TEST_F(SilentDeviceWindowTest, CaptionSendWithoutDeliveryAnswer) {
    SimProcess sim(stopsAfter(0));
    auto w = startOnDeviceThatStops(sim);
    w->selectSendMode(1);
    for (int attempt = 0; attempt < 2; ++attempt) {
        op_.clear();
        Child<QTextEdit>(*w, "RichTextBox1_0")->setPlainText(QStringLiteral("ABC"));
        QTest::mouseClick(Child<QPushButton>(*w, "Command25_0"), Qt::LeftButton);
        EXPECT_EQ(op_.texts(Kind::BusyNotice), QStringList{QStringLiteral("正在发送 …")})
            << "attempt " << attempt;
        EXPECT_FALSE(op_.messages().isEmpty()) << "the failed delivery is not shown";
        expectUsable(*w);
    }
}

// The header and the dots go out whole; the device's echo never comes.
TEST_F(SilentDeviceWindowTest, PictureDownloadWithoutTheEcho) {
    SimProcess sim(stopsAfter(0));
    auto w = startOnDeviceThatStops(sim);
    const QString picture = writePicture();
    for (int attempt = 0; attempt < 2; ++attempt) {
        op_.clear();
        op_.files = {picture};
        QTest::mouseClick(Child<QPushButton>(*w, "Command30"), Qt::LeftButton);
        EXPECT_FALSE(op_.texts(Kind::BusyNotice).isEmpty()) << "attempt " << attempt;
        EXPECT_FALSE(op_.messages().contains(QStringLiteral("下载成功！")))
            << op_.messages().join(u'|').toStdString();
        EXPECT_FALSE(op_.messages().isEmpty());
        expectUsable(*w);
    }
}

// The read-back's head comes, its body stops after a few bytes.
TEST_F(SilentDeviceWindowTest, ReadBackWhoseBodyStopsMidWay) {
    SimProcess sim(stopsAfter(10));
    auto w = startOnDeviceThatStops(sim);
    w->findChild<QAction*>(QStringLiteral("actionOtherFunctions"))->trigger();
    for (int attempt = 0; attempt < 2; ++attempt) {
        op_.clear();
        QTest::mouseClick(Child<ClickableLabel>(*w, "Label2_8"), Qt::LeftButton);  // 字幕信息
        EXPECT_EQ(op_.texts(Kind::BusyNotice), QStringList{QStringLiteral("正在读取...")});
        // The body cut off the first time ("2", the device's own words with 通信 twice);
        // then the device is silent from the head on ("1").
        const QString expected = attempt == 0
                                     ? QStringLiteral(
                                           "指定的设备不存在或没连接，请检查指定地址码是否有误或"
                                           "通信通信异常，请重试！2")
                                     : QStringLiteral(
                                           "指定的设备不存在或没连接，请检查指定地址码是否有误或"
                                           "通信异常，请重试！1");
        EXPECT_EQ(op_.messages().join(u'|').toStdString(), expected.toStdString());
        EXPECT_FALSE(w->form2Visible());
        expectUsable(*w);
    }
}

}  // namespace
}  // namespace zimu::app::test
