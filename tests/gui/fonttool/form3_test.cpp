// Form3 reached from the main window's menu: generate, open, step, paint and
// confirm a glyph, the code map, the character send and the font download.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/form3.h"
#include "app/glyph_grid.h"
#include "cli_process.h"
#include "line_marker.h"
#include "sim_files.h"
#include "sim_process.h"
#include "window_fixture.h"

namespace zimu::app::test {
namespace {

using zimu::test::SimProcess;
using Shown = zimu::test::RecordingOperator::Shown;

// The library path under the test's data folder: 生成字库 writes here, and 打开字库 and the download
// dialog start from here. The .H header sits beside it with the same stem.
const QString kLibrary = QStringLiteral("/E/产品文件/Rz91XX全部/RZ9100K_RG/zk16_9100.bin");

class FontToolWindowTest : public WindowTest {
  protected:
    // Triggers the main window's font tool action and finds the Form3 it creates as a child, so
    // each test reaches the tool through the menu.
    Form3& openTool(Form1& w) {
        Child<QAction>(w, "actionFontTool")->trigger();
        return *Child<Form3>(w, "Form3");
    }
    static void click(const Form3& tool, const char* name) {
        QTest::mouseClick(Child<QPushButton>(tool, name), Qt::LeftButton);
    }
    // A drag over the grid: pressed on the first cell, moved over the others, released.
    static void drag(const Form3& tool, const QList<int>& cells) {
        // The cell labels share one parent, the grid widget that receives the mouse events.
        QWidget* grid = Child<QLabel>(tool, "Label26_0")->parentWidget();
        const auto centre = [](int cell) {
            // Cells run 16 to a row at a 10 pixel pitch, and the +4 lands inside the cell; for
            // example, cell 17 maps to (14, 14).
            return QPointF((cell % 16) * 10 + 4, (cell / 16) * 10 + 4);
        };
        const auto send = [grid](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
            // Move events name no button of their own but keep LeftButton among the held buttons,
            // which marks them as part of a drag; the release clears the held buttons.
            const Qt::MouseButton button =
                type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, at, grid->mapToGlobal(at), button, buttons, Qt::NoModifier);
            // sendEvent delivers at once, so each cell is painted before the next event is built.
            QApplication::sendEvent(grid, &event);
        };
        send(QEvent::MouseButtonPress, centre(cells.first()), Qt::LeftButton);
        for (int cell : cells.mid(1)) {
            send(QEvent::MouseMove, centre(cell), Qt::LeftButton);
        }
        send(QEvent::MouseButtonRelease, centre(cells.last()), Qt::NoButton);
    }
};

TEST_F(FontToolWindowTest, GenerateOpenStepPaintAndConfirm) {
    auto w = startWithoutPort();
    Form3& tool = openTool(*w);
    EXPECT_TRUE(tool.isVisible());
    EXPECT_EQ(tool.windowTitle(), QStringLiteral("Form3"));
    // The label reads 227; further down, the + step stays at 226.
    EXPECT_EQ(Child<QLabel>(tool, "distinctCountLabel")->text(), QStringLiteral("227"));
    // The step buttons stay disabled until a library is open.
    EXPECT_FALSE(Child<QPushButton>(tool, "Command2_0")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(tool, "Command2_1")->isEnabled());
    // Before a library is open, these say so instead of doing nothing.
    click(tool, "Command12");
    click(tool, "Command6");
    EXPECT_EQ(op_.messages(),
              (QStringList{QStringLiteral("请先打开字库"), QStringLiteral("请先打开字库")}));
    op_.clear();

    click(tool, "Command3");  // "生成字库"
    EXPECT_EQ(op_.messages(), QStringList{QStringLiteral("ok")});
    QFile generated(dir_.path() + kLibrary);
    ASSERT_TRUE(generated.open(QIODevice::ReadOnly));
    // The generated library is 17808 bytes, and its .H header is written beside it.
    EXPECT_EQ(generated.size(), 17808);
    EXPECT_TRUE(QFile::exists(dir_.path() +
                              QStringLiteral("/E/产品文件/Rz91XX全部/RZ9100K_RG/zk16_9100.H")));

    click(tool, "Command4");  // "打开字库"
    EXPECT_TRUE(Child<QPushButton>(tool, "Command2_0")->isEnabled());
    // Opening shows character 60 first; + moves to 61, and the grid must then match what ShowGlyph
    // draws from the library for 61.
    EXPECT_EQ(Child<QLineEdit>(tool, "Text3")->text(), QStringLiteral("60"));
    click(tool, "Command2_0");  // "+"
    EXPECT_EQ(Child<QLineEdit>(tool, "Text3")->text(), QStringLiteral("61"));
    auto* grid = static_cast<GlyphGrid*>(Child<QLabel>(tool, "Label26_0")->parentWidget());
    GlyphCells expected{};
    ShowGlyph(tool.library(), 61, expected);
    EXPECT_EQ(grid->cells(), expected);
    // A blank glyph would let the grid comparison pass trivially, so glyph 61 must have some lit
    // cells.
    EXPECT_NE(std::count(expected.begin(), expected.end(), true), 0);  // "F" has ink

    // Row 0: paint 0-7 lit, then 1 and 3-6 dark: lit, dark, lit, dark, dark, dark, dark, lit.
    drag(tool, {0, 1, 2, 3, 4, 5, 6, 7});
    // With 黑 chosen, later drags clear cells instead of lighting them.
    QTest::mouseClick(Child<QRadioButton>(tool, "Option1_1"), Qt::LeftButton);  // "黑"
    drag(tool, {1});
    drag(tool, {3, 4, 5, 6});
    click(tool, "Command6");  // "确认修改"
    EXPECT_EQ(static_cast<quint8>(tool.library().bytes().at(48 * 61)), 0xA1);
    // Cell 2 stayed lit, and its label shows cyan after the confirm.
    EXPECT_EQ(Child<QLabel>(tool, "Label26_2")->palette().color(QPalette::Window),
              QColor(0, 255, 255));

    Child<QLineEdit>(tool, "Text3")->setText(QStringLiteral("226"));
    // The + step does not pass 226.
    click(tool, "Command2_0");
    EXPECT_EQ(Child<QLineEdit>(tool, "Text3")->text(), QStringLiteral("226"));
    Child<QLineEdit>(tool, "Text3")->setText(QStringLiteral("x"));
    // A non-numeric code is refused at confirm with its own message.
    click(tool, "Command6");
    EXPECT_EQ(op_.messages().last(), QStringLiteral("字符编号应为数字"));

    click(tool, "Command12");  // the code map, a BMP whatever its name
    QFile map(dir_.path() + QStringLiteral("/字库代码图.jpg"));
    ASSERT_TRUE(map.open(QIODevice::ReadOnly));
    // The first two bytes are the BMP signature, whatever the file's extension says.
    EXPECT_EQ(map.read(2), QByteArray("BM"));
}

TEST_F(FontToolWindowTest, GeneratedLibraryIsZimuClisByteForByte) {
    auto w = startWithoutPort();
    Form3& tool = openTool(*w);
    // The device's family or its stand-in, not merely the list's first entry.
    auto* fonts = Child<QComboBox>(tool, "Combo1");
    // The list starts on the named family when the system has it, and on the other font otherwise.
    EXPECT_EQ(fonts->currentText(), fonts->findText(QStringLiteral("汉仪旗黑-55S")) >= 0
                                        ? QStringLiteral("汉仪旗黑-55S")
                                        : QStringLiteral("WenQuanYi Zen Hei"));
    click(tool, "Command3");  // "生成字库" with the list's start entry
    ASSERT_EQ(op_.messages(), QStringList{QStringLiteral("ok")});
    QTemporaryDir cliFolder;
    // The command-line tool generates into its own empty folder; the call waits at most 60000 ms.
    const zimu::test::CliResult generated =
        zimu::test::RunCli({QStringLiteral("--data-dir"), cliFolder.path(), QStringLiteral("font"),
                            QStringLiteral("generate")},
                           60000);
    ASSERT_EQ(generated.exitCode, 0) << generated.err.toStdString();
    // A file that cannot be read gives an empty array, which fails the size and equality checks.
    const auto bytesOf = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QString header = QStringLiteral("/E/产品文件/Rz91XX全部/RZ9100K_RG/zk16_9100.H");
    const QByteArray windowLibrary = bytesOf(dir_.path() + kLibrary);
    ASSERT_EQ(windowLibrary.size(), 17808);
    // Library and header must match byte for byte between the window's output and the command
    // line's.
    EXPECT_EQ(windowLibrary, bytesOf(cliFolder.path() + kLibrary));
    EXPECT_EQ(bytesOf(dir_.path() + header), bytesOf(cliFolder.path() + header));
    // The large glyphs are drawn: the part where the two used to differ.
    EXPECT_NE(windowLibrary.mid(10896), QByteArray(17808 - 10896, '\0'));
}

TEST_F(FontToolWindowTest, SendCharactersAndDownloadFromTheMenu) {
    SimProcess sim;
    auto w = startOn(sim);
    Form3& tool = openTool(*w);
    // The device records 50 consecutive codes from the one typed, here 300 to 349.
    Child<QLineEdit>(tool, "Text3")->setText(QStringLiteral("300"));
    click(tool, "Command9");  // "发送字符"
    // On failure, the joined messages show what the window said instead.
    EXPECT_TRUE(op_.messages().isEmpty()) << op_.messages().join(u'|').toStdString();
    QJsonArray codes = zimu::test::FirstSimDevice(sim)
                           .value(QStringLiteral("overlay_characters"))
                           .toObject()
                           .value(QStringLiteral("codes"))
                           .toArray();
    ASSERT_EQ(codes.size(), 50);
    EXPECT_EQ(codes.first().toInt(), 300);
    EXPECT_EQ(codes.last().toInt(), 349);

    // Generates a library for the download to send; the clear then drops the generation's ok
    // message.
    click(tool, "Command3");
    op_.clear();
    // Queues the path the next file dialog returns, so the download runs without a real dialog.
    op_.files.push_back(dir_.path() + kLibrary);
    Child<QAction>(*w, "actionFontDownload")->trigger();
    EXPECT_EQ(op_.messages(), QStringList{QStringLiteral("下载完成")});
    EXPECT_EQ(op_.shown.back().icon, Operator::Icon::Information);
    // The choice starts where "生成字库" wrote the library.
    EXPECT_EQ(op_.texts(Shown::Kind::FileChoice),
              QStringList{dir_.path() + QStringLiteral("/E/产品文件/Rz91XX全部/RZ9100K_RG")});
    // Blocks are counted from 1, as zimu-cli counts them.
    EXPECT_EQ(Child<QLabel>(*w, "fontDownloadBlock")->text(), QStringLiteral("第 51 块，共 51 块"));
    // 51 blocks were sent, and the bar ends at the block count.
    EXPECT_EQ(Child<QProgressBar>(*w, "fontDownloadBar")->value(), 51);
    const QJsonObject font =
        zimu::test::FirstSimDevice(sim).value(QStringLiteral("font_library")).toObject();
    // The simulator counts the same 51 blocks received.
    EXPECT_EQ(font.value(QStringLiteral("blocks")).toInt(), 51);

    // A file from another folder: the next choice starts there, cancelled or not.
    const QString other = dir_.path() + QStringLiteral("/其它字库");
    ASSERT_TRUE(QDir().mkpath(other));
    ASSERT_TRUE(QFile::copy(dir_.path() + kLibrary, other + QStringLiteral("/zk.bin")));
    op_.clear();
    op_.files.push_back(other + QStringLiteral("/zk.bin"));
    Child<QAction>(*w, "actionFontDownload")->trigger();
    EXPECT_EQ(op_.messages(), QStringList{QStringLiteral("下载完成")});
    // nullopt answers a dialog as cancelled. Since the clear above, three dialogs were recorded:
    // the library folder for the chosen file, then other for each cancelled one.
    op_.files.push_back(std::nullopt);
    Child<QAction>(*w, "actionFontDownload")->trigger();
    op_.files.push_back(std::nullopt);
    Child<QAction>(*w, "actionFontDownload")->trigger();
    EXPECT_EQ(op_.texts(Shown::Kind::FileChoice),
              (QStringList{dir_.path() + QStringLiteral("/E/产品文件/Rz91XX全部/RZ9100K_RG"), other,
                           other}));
}

TEST_F(FontToolWindowTest, SendCharactersChecksTheCodeAloneWhateverLibraryIsOpen) {
    SimProcess sim;
    auto w = startOn(sim);
    Form3& tool = openTool(*w);
    // A library of ten small glyphs is open; the codes go to the device's own font.
    QDir().mkpath(QFileInfo(dir_.path() + kLibrary).absolutePath());
    QFile shortLibrary(dir_.path() + kLibrary);
    ASSERT_TRUE(shortLibrary.open(QIODevice::WriteOnly));
    // Ten glyphs of 48 bytes, 480 bytes in all, far fewer than the codes sent below.
    shortLibrary.write(QByteArray(48 * 10, '\x11'));
    shortLibrary.close();
    click(tool, "Command4");
    // The open library now holds exactly those 480 bytes.
    ASSERT_EQ(tool.library().size(), 480);
    struct Case {
        const char* number;
        const char* refusal;  // empty: sent, codes number to number + 49
    };
    // The last code sent is number + 49 and must fit in 16 bits: 65486 + 49 = 65535 is accepted,
    // while 65487 + 49 = 65536 is refused, although both go far beyond the ten open glyphs.
    const std::vector<Case> cases = {
        {"300", ""},
        {"65486", ""},
        {"65487", "字符编号超出字库范围"},
        {"x", "字符编号应为数字"},
    };
    for (const Case& c : cases) {
        op_.clear();
        Child<QLineEdit>(tool, "Text3")->setText(QString::fromLatin1(c.number));
        click(tool, "Command9");  // "发送字符"
        // An empty refusal string means this case expects a send.
        if (*c.refusal != '\0') {
            EXPECT_EQ(op_.messages(), QStringList{QString::fromUtf8(c.refusal)}) << c.number;
            continue;
        }
        EXPECT_TRUE(op_.messages().isEmpty()) << c.number;
        const QJsonArray codes = zimu::test::FirstSimDevice(sim)
                                     .value(QStringLiteral("overlay_characters"))
                                     .toObject()
                                     .value(QStringLiteral("codes"))
                                     .toArray();
        ASSERT_EQ(codes.size(), 50) << c.number;
        EXPECT_EQ(codes.first().toInt(), std::atoi(c.number)) << c.number;
        EXPECT_EQ(codes.last().toInt(), std::atoi(c.number) + 49) << c.number;
    }
}

TEST_F(FontToolWindowTest, CirclePicturesTotalShownWhole) {
    auto w = startWithoutPort();
    Form3& tool = openTool(*w);
    // The circle pictures button reports the data folder and a total, fills Text1, and writes
    // pic60.H under mypic.
    click(tool, "Command1");
    EXPECT_EQ(op_.messages(), (QStringList{dir_.path(), QStringLiteral("651.103515625")}));
    EXPECT_EQ(Child<QLineEdit>(tool, "Text1")->text(), QStringLiteral("PicW=20   10"));
    EXPECT_TRUE(QFile::exists(dir_.path() + QStringLiteral("/mypic/pic60.H")));
}

TEST_F(FontToolWindowTest, SilentDeviceGivesCommunicationError) {
    // Device 0 never answers, so clearing the character display reports a communication error.
    SimProcess sim({QStringLiteral("--device"), QStringLiteral("0,silent")});
    auto w = startOn(sim);
    Form3& tool = openTool(*w);
    click(tool, "Command11");  // "清字符显示"
    EXPECT_EQ(op_.messages(), QStringList{QStringLiteral("通信错误！")});
}

}  // namespace
}  // namespace zimu::app::test
