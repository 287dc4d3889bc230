// The picture panel's downloads from the window against zimu-sim: the boxes,
// the size line, the preview, and what the device received.
#include <QAction>
#include <QComboBox>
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

#include "sim_files.h"
#include "sim_process.h"
#include "window_fixture.h"

namespace zimu::app::test {
namespace {

using zimu::test::SimProcess;

// Fixture whose startOn also shows the window, because isVisible() is true only for controls whose
// window is shown. It adds a picture writer and an ink counter for the device's PNG.
class DownloadWindowTest : public WindowTest {
  protected:
    // Hides WindowTest::startOn rather than overriding it; only calls made through this fixture
    // show the window.
    std::unique_ptr<Form1> startOn(const SimProcess& sim) {
        auto w = WindowTest::startOn(sim);
        w->show();
        return w;
    }
    // 100 x 40, a black bar across the middle on white.
    QString writePicture() {
        // The bar covers rows 15 to 24, which is 10 rows × 100 = 1000 black pixels.
        QImage image(100, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        for (int y = 15; y < 25; ++y) {
            for (int x = 0; x < 100; ++x) {
                image.setPixel(x, y, qRgb(0, 0, 0));
            }
        }
        // Written into dir_, the folder the file choice starts in.
        const QString path = dir_.path() + QStringLiteral("/bar.png");
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // Black pixels of the device's PNG (ink is black on white there).
    static int inkIn(const QString& png) {
        // The simulator may still be writing the picture.
        QImage image;
        // Retries the load. If it never succeeds, the image stays null with height 0, so the count
        // is 0 and EXPECT_GT fails.
        zimu::test::WaitForSim([&] { return image.load(png); }, [](bool loaded) { return loaded; });
        int ink = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // A pixel with gray value below 128 counts as ink.
                ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
            }
        }
        return ink;
    }
};

// op_.files answers the file choice with the bar picture. The download must report success, show
// the size line with 100 and 40, show a non-empty preview and leave ink in the device's picture.
TEST_F(DownloadWindowTest, PictureDownloadSucceedsAndShowsSizeLineAndPreview) {
    SimProcess sim;
    auto w = startOn(sim);
    op_.files = {writePicture()};
    EXPECT_TRUE(Child<QLabel>(*w, "previewLabel")->isHidden());

    QTest::mouseClick(Child<QPushButton>(*w, "Command30"), Qt::LeftButton);

    EXPECT_TRUE(op_.messages().contains(QStringLiteral("下载成功！")))
        << op_.messages().join(u'|').toStdString();
    EXPECT_EQ(Child<QLabel>(*w, "Label37")->text(), QStringLiteral("图片宽度：100  图片高度：40"));
    EXPECT_TRUE(Child<QLabel>(*w, "Label37")->isVisible());
    EXPECT_TRUE(Child<QLabel>(*w, "previewLabel")->isVisible());
    ASSERT_FALSE(Child<QLabel>(*w, "previewLabel")->pixmap().isNull());
    // The device picture is kept next to the simulator state as "<statePath>.dev0.png".
    EXPECT_GT(inkIn(sim.statePath() + QStringLiteral(".dev0.png")), 0);
}

// The preview is read while the success box is open, which shows it is updated before the box
// appears. A later character download must replace both the preview and the size line.
TEST_F(DownloadWindowTest, SizeLineAndPreviewShowThePictureBeingSent) {
    SimProcess sim;
    auto w = startOn(sim);
    QLabel* preview = Child<QLabel>(*w, "previewLabel");
    QLabel* sizeLine = Child<QLabel>(*w, "Label37");
    op_.files = {writePicture()};
    QString previewWithBox;
    op_.whileMessageShown = [&](const auto& box) {
        if (box.text == QStringLiteral("下载成功！")) {
            // "none" records a preview that was hidden when the box appeared.
            previewWithBox = preview->isVisible() ? preview->toolTip() : QStringLiteral("none");
        }
    };
    QTest::mouseClick(Child<QPushButton>(*w, "Command30"), Qt::LeftButton);
    // Cleared so that later messages in this test no longer write previewWithBox.
    op_.whileMessageShown = nullptr;
    // The picture packed 16 dots wide at a time, as it went out.
    EXPECT_EQ(previewWithBox, QStringLiteral("112 x 40"));

    // The characters after it: the size line leaves the picture behind too.
    Child<QTextEdit>(*w, "RichTextBox4")->setPlainText(QStringLiteral("中文AB"));
    Child<QLineEdit>(*w, "Text12")->setText(QStringLiteral("24"));
    QTest::mouseClick(Child<QPushButton>(*w, "Command31"), Qt::LeftButton);
    // The tooltip has the form "W x H". The new size must differ from 112 x 40, and the size line
    // must repeat the same two numbers.
    const QStringList size = preview->toolTip().split(QStringLiteral(" x "));
    ASSERT_EQ(size.size(), 2) << preview->toolTip().toStdString();
    EXPECT_NE(size, (QStringList{QStringLiteral("112"), QStringLiteral("40")}));
    EXPECT_EQ(sizeLine->text(),
              QStringLiteral("图片宽度：") + size[0] + QStringLiteral("  图片高度：") + size[1]);
}

// A cancelled file choice sends nothing, shows no message and leaves the size line hidden.
TEST_F(DownloadWindowTest, CancelledFileChoiceSendsNothing) {
    SimProcess sim;
    auto w = startOn(sim);
    // std::nullopt answers the file choice as cancelled.
    op_.files = {std::nullopt};
    QTest::mouseClick(Child<QPushButton>(*w, "Command30"), Qt::LeftButton);
    // The choice starts in the program folder.
    EXPECT_EQ(op_.texts(zimu::test::RecordingOperator::Shown::Kind::FileChoice),
              QStringList{dir_.path()});
    EXPECT_TRUE(op_.messages().isEmpty());
    EXPECT_TRUE(Child<QLabel>(*w, "Label37")->isHidden());
}

// Typed characters go out as a command 0x88 frame. The device's picture gets more than 20 ink
// pixels and the preview is shown.
TEST_F(DownloadWindowTest, CharacterDownloadSendsTheTypedCaption) {
    SimProcess sim;
    auto w = startOn(sim);
    Child<QTextEdit>(*w, "RichTextBox4")->setPlainText(QStringLiteral("中文AB"));
    Child<QLineEdit>(*w, "Text12")->setText(QStringLiteral("24"));

    QTest::mouseClick(Child<QPushButton>(*w, "Command31"), Qt::LeftButton);

    bool picture = false;
    // The flag stays true once any log entry names 0x88.
    for (const QString& line : sim.logLines()) {
        const QJsonObject entry = QJsonDocument::fromJson(line.toUtf8()).object();
        picture =
            picture || entry.value(QStringLiteral("command")).toString() == QStringLiteral("0x88");
    }
    EXPECT_TRUE(picture) << sim.logLines().join(u'\n').toStdString();
    EXPECT_GT(inkIn(sim.statePath() + QStringLiteral(".dev0.png")), 20);
    EXPECT_TRUE(Child<QLabel>(*w, "previewLabel")->isVisible());
}

// The address box and the queue of the address book reach the frame's address
// byte: one address goes to 5 only, the queue to 7 and 9 with address FF.
TEST_F(DownloadWindowTest, CharacterDownloadGoesWhereTheTargetPanelSays) {
    // Devices at 5, 7 and 9. The address book lists 7, 8 and 9, but the expected queue holds only
    // 7 and 9, the entries selected by the saved check state.
    SimProcess sim({QStringLiteral("--devices"), QStringLiteral("5,7,9")});
    writeFile(QStringLiteral("data.txt"), "7\r\na\r\n8\r\nb\r\n9\r\nc\r\n");
    writeSavefile(QStringLiteral("Lv1Checked.TXT"), "101");
    auto w = startOn(sim);
    Child<QTextEdit>(*w, "RichTextBox4")->setPlainText(QStringLiteral("AB"));
    w->showTargetPanel();

    // Option2_1 sends to the one address in Text1; Option2_2 below sends to the queue.
    QTest::mouseClick(Child<QRadioButton>(*w, "Option2_1"), Qt::LeftButton);
    Child<QLineEdit>(*w, "Text1")->setText(QStringLiteral("5"));
    QTest::mouseClick(Child<QPushButton>(*w, "Command31"), Qt::LeftButton);
    QTest::mouseClick(Child<QRadioButton>(*w, "Option2_2"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(*w, "Command31"), Qt::LeftButton);

    QStringList pictures;
    for (const QString& line : sim.logLines()) {
        const QJsonObject entry = QJsonDocument::fromJson(line.toUtf8()).object();
        if (entry.value(QStringLiteral("event")).toString() == QStringLiteral("frame") &&
            entry.value(QStringLiteral("command")).toString() == QStringLiteral("0x88")) {
            QString queue;
            for (const QJsonValue address : entry.value(QStringLiteral("queue")).toArray()) {
                queue += u' ' + QString::number(address.toInt());
            }
            // Keeps the first six hex digits, which hold the address byte, followed by the
            // addresses in the entry's queue.
            pictures << entry.value(QStringLiteral("bytes")).toString().left(6) + queue;
        }
    }
    // Exactly two 0x88 frames, one per click, and no message for either.
    EXPECT_EQ(pictures, (QStringList{QStringLiteral("5A5B05"), QStringLiteral("5A5BFF 7 9")}));
    EXPECT_EQ(op_.texts(Kind::Message), QStringList());
}

// With 3 in Text15, the countdown is running right after the character download.
TEST_F(DownloadWindowTest, CharacterDownloadStartsTheCountdownOnTheDisplayTime) {
    SimProcess sim;
    auto w = startOn(sim);
    Child<QTextEdit>(*w, "RichTextBox4")->setPlainText(QStringLiteral("AB"));
    Child<QLineEdit>(*w, "Text15")->setText(QStringLiteral("3"));
    QTest::mouseClick(Child<QPushButton>(*w, "Command31"), Qt::LeftButton);
    EXPECT_TRUE(w->countdownRunning());
    EXPECT_TRUE(op_.texts(Kind::Notice).contains(QStringLiteral("操作完成")));
}

// Without a port, the text panel starts outside the inner area. Its menu action brings its
// controls into view, and the mode action restores the keypad and pushes them out again.
TEST_F(WindowTest, MenuReachesTheTextPanelAndItsDownload) {
    auto w = startWithoutPort();
    w->show();
    // Both rectangles are in innerArea's coordinates, since placed maps each control's origin into
    // it.
    const QRect inner = w->innerArea()->rect();
    auto placed = [&w](QWidget* control) {
        return QRect(control->mapTo(w->innerArea(), QPoint(0, 0)), control->size());
    };
    // Beyond the frame's lower edge at start-up.
    EXPECT_FALSE(inner.contains(placed(Child<QPushButton>(*w, "Command31"))));
    auto* textPanel = w->findChild<QAction*>(QStringLiteral("actionTextPanel"));
    ASSERT_NE(textPanel, nullptr);
    textPanel->trigger();
    for (QWidget* control : std::initializer_list<QWidget*>{
             Child<QTextEdit>(*w, "RichTextBox4"), Child<QPushButton>(*w, "Command31"),
             Child<QLineEdit>(*w, "Text15"), Child<QGroupBox>(*w, "Frame16"),
             Child<QPushButton>(*w, "Command30")}) {
        EXPECT_TRUE(control->isVisible()) << control->objectName().toStdString();
        EXPECT_TRUE(inner.contains(placed(control))) << control->objectName().toStdString();
    }
    // Only the existence of the download action is checked here.
    EXPECT_NE(w->findChild<QAction*>(QStringLiteral("actionCharacterDownload")), nullptr);
    // The text panel took the keypad's place; choosing the mode again brings the
    // keypad back and puts the text panel beyond the edges as at start-up.
    QWidget* keypad = Child<QWidget>(*w, "keypadPanel");
    EXPECT_FALSE(keypad->isVisible());
    w->findChild<QAction*>(QStringLiteral("actionMode_5"))->trigger();
    EXPECT_TRUE(keypad->isVisible());
    EXPECT_FALSE(inner.contains(placed(Child<QPushButton>(*w, "Command31"))));
    EXPECT_FALSE(placed(keypad).intersects(placed(Child<QGroupBox>(*w, "Frame16"))));
}

// The preview needs no port and shows no message. Its tooltip gives the rendered size as "W x H".
TEST_F(WindowTest, CharacterPreviewShowsTheCaptionWithoutSending) {
    auto w = startWithoutPort();
    w->show();
    Child<QTextEdit>(*w, "RichTextBox4")->setPlainText(QStringLiteral("AB"));
    // A named font: the list's first family depends on what else the machine has.
    Child<QComboBox>(*w, "Combo16")->setCurrentText(QStringLiteral("Liberation Sans"));
    ASSERT_EQ(Child<QComboBox>(*w, "Combo16")->currentText(), QStringLiteral("Liberation Sans"));
    op_.clear();
    QTest::mouseClick(Child<QPushButton>(*w, "previewCharactersButton"), Qt::LeftButton);
    EXPECT_TRUE(op_.messages().isEmpty()) << op_.messages().join(u'|').toStdString();
    EXPECT_TRUE(Child<QLabel>(*w, "previewLabel")->isVisible());
    EXPECT_EQ(Child<QLabel>(*w, "previewLabel")->toolTip(), QStringLiteral("48 x 32"));
}

// Vertical writing turns the lines into columns read right to left: "你好\n世界" becomes "世你\n界好",
// with the first line as the rightmost column. The caption is read-only and Option5_1 is disabled
// while vertical, and going back restores the text.
TEST_F(WindowTest, VerticalWritingAndBackRestoresTheCaption) {
    auto w = startWithoutPort();
    w->show();
    Child<QTextEdit>(*w, "RichTextBox4")->setPlainText(QStringLiteral("你好\n世界"));
    QTest::mouseClick(Child<QRadioButton>(*w, "Option5_1"), Qt::LeftButton);
    EXPECT_EQ(Child<QTextEdit>(*w, "RichTextBox4")->toPlainText(), QStringLiteral("世你\n界好"));
    EXPECT_TRUE(Child<QTextEdit>(*w, "RichTextBox4")->isReadOnly());
    EXPECT_FALSE(Child<QRadioButton>(*w, "Option5_1")->isEnabled());
    QTest::mouseClick(Child<QRadioButton>(*w, "Option5_0"), Qt::LeftButton);
    EXPECT_EQ(Child<QTextEdit>(*w, "RichTextBox4")->toPlainText(), QStringLiteral("你好\n世界"));
    EXPECT_FALSE(Child<QTextEdit>(*w, "RichTextBox4")->isReadOnly());
}

// "文字横排" while the caption already reads horizontally keeps what was typed.
TEST_F(WindowTest, HorizontalWritingClickedAgainKeepsTheCaption) {
    auto w = startWithoutPort();
    w->show();
    auto* caption = Child<QTextEdit>(*w, "RichTextBox4");
    caption->setPlainText(QStringLiteral("今天的节目"));
    QTest::mouseClick(Child<QRadioButton>(*w, "Option5_0"), Qt::LeftButton);
    EXPECT_EQ(caption->toPlainText(), QStringLiteral("今天的节目"));
    caption->setPlainText(QStringLiteral("改过的字幕"));
    QTest::mouseClick(Child<QRadioButton>(*w, "Option5_1"), Qt::LeftButton);
    QTest::mouseClick(Child<QRadioButton>(*w, "Option5_0"), Qt::LeftButton);
    EXPECT_EQ(caption->toPlainText(), QStringLiteral("改过的字幕"));
}

// A line longer than the caption box is wrapped as the box shows it before it is
// turned: several columns of whole display lines, not one column per character.
TEST_F(WindowTest, VerticalWritingTurnsTheWrappedDisplayLines) {
    auto w = startWithoutPort();
    w->show();
    QString line;
    // 120 different characters from U+4E00 on, so each column's origin can be traced.
    for (int i = 0; i < 120; ++i) {
        line += QChar(0x4E00 + i);
    }
    auto* caption = Child<QTextEdit>(*w, "RichTextBox4");
    caption->setPlainText(line);
    QTest::mouseClick(Child<QRadioButton>(*w, "Option5_1"), Qt::LeftButton);
    const QStringList rows = caption->toPlainText().split(QLatin1Char('\n'));
    ASSERT_GT(rows.size(), 1);
    EXPECT_LT(rows.size(), 120);
    // Every row must have this width, one character per column.
    const qsizetype columns = rows.first().size();
    EXPECT_GT(columns, 1);
    // The rightmost column is the first display line, read from the top.
    QString firstLine;
    for (const QString& row : rows) {
        EXPECT_EQ(row.size(), columns);
        firstLine += row.back();
    }
    // The first display line holds as many characters as there are rows, so it equals the first
    // rows.size() characters of the text.
    EXPECT_EQ(firstLine, line.left(rows.size()));
}

}  // namespace
}  // namespace zimu::app::test
