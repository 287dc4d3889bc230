// The picture panel's downloads from the window against zimu-sim: the boxes,
// the size line, the preview, and what the device received.
#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

#include "sim_process.h"
#include "window_fixture.h"

namespace zimu::app::test {
namespace {

using zimu::test::SimProcess;

class DownloadWindowTest : public WindowTest {
  protected:
    std::unique_ptr<Form1> startOn(const SimProcess& sim) {
        EXPECT_TRUE(sim.started());
        mapPorts({QStringLiteral("COM1=") + sim.devicePath()});
        writeSavefile(QStringLiteral("COM.TXT"), "1");
        auto w = startWindow();
        w->show();
        op.clear();
        return w;
    }
    // 100 x 40, a black bar across the middle on white.
    QString writePicture() {
        QImage image(100, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        for (int y = 15; y < 25; ++y) {
            for (int x = 0; x < 100; ++x) {
                image.setPixel(x, y, qRgb(0, 0, 0));
            }
        }
        const QString path = dir.path() + QStringLiteral("/bar.png");
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // Black pixels of the device's PNG (ink is black on white there).
    static int inkIn(const QString& png) {
        QImage image;
        QElapsedTimer timer;
        timer.start();
        while (!image.load(png) && timer.elapsed() < 2000) {
            QTest::qWait(20);
        }
        int ink = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
            }
        }
        return ink;
    }
};

TEST_F(DownloadWindowTest, PictureDownloadSucceedsAndShowsSizeLineAndPreview) {
    SimProcess sim;
    auto w = startOn(sim);
    op.files = {writePicture()};
    EXPECT_TRUE(w->previewLabel->isHidden());

    QTest::mouseClick(w->Command30, Qt::LeftButton);

    EXPECT_TRUE(op.messages().contains(QStringLiteral("下载成功！")))
        << op.messages().join(u'|').toStdString();
    EXPECT_EQ(w->Label37->text(), QStringLiteral("图片宽度：100  图片高度：40"));
    EXPECT_TRUE(w->Label37->isVisible());
    EXPECT_TRUE(w->previewLabel->isVisible());
    ASSERT_FALSE(w->previewLabel->pixmap().isNull());
    EXPECT_GT(inkIn(sim.statePath() + QStringLiteral(".dev0.png")), 0);
}

TEST_F(DownloadWindowTest, CancelledFileChoiceSendsNothing) {
    SimProcess sim;
    auto w = startOn(sim);
    op.files = {std::nullopt};
    QTest::mouseClick(w->Command30, Qt::LeftButton);
    EXPECT_TRUE(op.messages().isEmpty());
    EXPECT_TRUE(w->Label37->isHidden());
}

TEST_F(DownloadWindowTest, CharacterDownloadSendsTheTypedCaption) {
    SimProcess sim;
    auto w = startOn(sim);
    w->RichTextBox4->setPlainText(QStringLiteral("中文AB"));
    w->Text12->setText(QStringLiteral("24"));

    QTest::mouseClick(w->Command31, Qt::LeftButton);

    bool picture = false;
    for (const QString& line : sim.logLines()) {
        const QJsonObject entry = QJsonDocument::fromJson(line.toUtf8()).object();
        picture =
            picture || entry.value(QStringLiteral("command")).toString() == QStringLiteral("0x88");
    }
    EXPECT_TRUE(picture) << sim.logLines().join(u'\n').toStdString();
    EXPECT_GT(inkIn(sim.statePath() + QStringLiteral(".dev0.png")), 20);
    EXPECT_TRUE(w->previewLabel->isVisible());
}

// The address box and the queue of the address book reach the frame's address
// byte: one address goes to 5 only, the queue to 7 and 9 with address FF.
TEST_F(DownloadWindowTest, CharacterDownloadGoesWhereTheTargetPanelSays) {
    SimProcess sim({QStringLiteral("--devices"), QStringLiteral("5,7,9")});
    writeFile(QStringLiteral("data.txt"), "7\r\na\r\n8\r\nb\r\n9\r\nc\r\n");
    writeSavefile(QStringLiteral("Lv1Checked.TXT"), "101");
    auto w = startOn(sim);
    w->RichTextBox4->setPlainText(QStringLiteral("AB"));
    w->showTargetPanel();

    QTest::mouseClick(w->Option2[1], Qt::LeftButton);
    w->Text1->setText(QStringLiteral("5"));
    QTest::mouseClick(w->Command31, Qt::LeftButton);
    QTest::mouseClick(w->Option2[2], Qt::LeftButton);
    QTest::mouseClick(w->Command31, Qt::LeftButton);

    QStringList pictures;
    for (const QString& line : sim.logLines()) {
        const QJsonObject entry = QJsonDocument::fromJson(line.toUtf8()).object();
        if (entry.value(QStringLiteral("event")).toString() == QStringLiteral("frame") &&
            entry.value(QStringLiteral("command")).toString() == QStringLiteral("0x88")) {
            QString queue;
            for (const QJsonValue address : entry.value(QStringLiteral("queue")).toArray()) {
                queue += u' ' + QString::number(address.toInt());
            }
            pictures << entry.value(QStringLiteral("bytes")).toString().left(6) + queue;
        }
    }
    EXPECT_EQ(pictures, (QStringList{QStringLiteral("5A5B05"), QStringLiteral("5A5BFF 7 9")}));
    EXPECT_EQ(op.texts(Kind::Message), QStringList());
}

TEST_F(DownloadWindowTest, CharacterDownloadStartsTheCountdownOnTheDisplayTime) {
    SimProcess sim;
    auto w = startOn(sim);
    w->RichTextBox4->setPlainText(QStringLiteral("AB"));
    w->Text15->setText(QStringLiteral("3"));
    QTest::mouseClick(w->Command31, Qt::LeftButton);
    EXPECT_TRUE(w->countdownRunning());
    EXPECT_TRUE(op.texts(Kind::Notice).contains(QStringLiteral("操作完成")));
}

TEST_F(WindowTest, MenuReachesTheTextPanelAndItsDownload) {
    auto w = startWithoutPort();
    w->show();
    const QRect inner = w->innerArea()->rect();
    auto placed = [&w](QWidget* control) {
        return QRect(control->mapTo(w->innerArea(), QPoint(0, 0)), control->size());
    };
    // Beyond the frame's lower edge at start-up.
    EXPECT_FALSE(inner.contains(placed(w->Command31)));
    auto* textPanel = w->findChild<QAction*>(QStringLiteral("actionTextPanel"));
    ASSERT_NE(textPanel, nullptr);
    textPanel->trigger();
    for (QWidget* control : std::initializer_list<QWidget*>{w->RichTextBox4, w->Command31,
                                                            w->Text15, w->Frame16, w->Command30}) {
        EXPECT_TRUE(control->isVisible()) << control->objectName().toStdString();
        EXPECT_TRUE(inner.contains(placed(control))) << control->objectName().toStdString();
    }
    EXPECT_NE(w->findChild<QAction*>(QStringLiteral("actionCharacterDownload")), nullptr);
}

TEST_F(WindowTest, CharacterPreviewShowsTheCaptionWithoutSending) {
    auto w = startWithoutPort();
    w->show();
    w->RichTextBox4->setPlainText(QStringLiteral("AB"));
    // A named font: the list's first family depends on what else the machine has.
    w->Combo16->setCurrentText(QStringLiteral("Liberation Sans"));
    ASSERT_EQ(w->Combo16->currentText(), QStringLiteral("Liberation Sans"));
    op.clear();
    QTest::mouseClick(w->previewCharactersButton, Qt::LeftButton);
    EXPECT_TRUE(op.messages().isEmpty()) << op.messages().join(u'|').toStdString();
    EXPECT_TRUE(w->previewLabel->isVisible());
    EXPECT_EQ(w->previewLabel->toolTip(), QStringLiteral("48 x 32"));
}

TEST_F(WindowTest, VerticalWritingAndBackRestoresTheCaption) {
    auto w = startWithoutPort();
    w->show();
    w->RichTextBox4->setPlainText(QStringLiteral("你好\n世界"));
    QTest::mouseClick(w->Option5[1], Qt::LeftButton);
    EXPECT_EQ(w->RichTextBox4->toPlainText(), QStringLiteral("世你\n界好"));
    EXPECT_TRUE(w->RichTextBox4->isReadOnly());
    EXPECT_FALSE(w->Option5[1]->isEnabled());
    QTest::mouseClick(w->Option5[0], Qt::LeftButton);
    EXPECT_EQ(w->RichTextBox4->toPlainText(), QStringLiteral("你好\n世界"));
    EXPECT_FALSE(w->RichTextBox4->isReadOnly());
}

}  // namespace
}  // namespace zimu::app::test
