// The caption editor's send buttons against zimu-sim: the frames on the bus, what
// the device then shows, the notices, the countdown and the files kept at the end.
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

#include "line_marker.h"
#include "sim_process.h"
#include "window_fixture.h"

namespace zimu::app::test {
namespace {

using zimu::test::SimProcess;

// Fixture that reads the simulator's own records rather than the window: busHex rebuilds the bytes
// that reached the bus and shows returns what the first device displays, so each test can check
// both the frames and their effect.
class CaptionWindowTest : public WindowTest {
  protected:
    // Every byte the bus heard, in order, as hex.
    static QByteArray busHex(const SimProcess& sim) {
        QByteArray hex;
        // Only the entries SimEntriesBeforeMarker returns are read; an entry without a "bytes"
        // field adds nothing, because toString() on a missing JSON value is empty.
        for (const QString& line : zimu::test::SimEntriesBeforeMarker(sim)) {
            hex += QJsonDocument::fromJson(line.toUtf8())
                       .object()
                       .value(QStringLiteral("bytes"))
                       .toString()
                       .toLatin1();
        }
        // Frames are joined with no separator, so an expected value is the whole sequence in order
        // and an extra or reordered frame makes the comparison fail.
        return hex;
    }
    // Only the first entry of "devices" is read, so with several devices the tests see just the
    // first one listed.
    static QJsonObject shows(const SimProcess& sim) {
        const QJsonObject state = QJsonDocument::fromJson(sim.state().toUtf8()).object();
        return state.value(QStringLiteral("devices"))
            .toArray()
            .first()
            .toObject()
            .value(QStringLiteral("shows"))
            .toObject();
    }
};

// Mode 1 with "ABC" typed: nothing is reported apart from the busy notice and the completion
// notice, the device shows the caption, and on close only the typed text is kept.
TEST_F(CaptionWindowTest, RefreshSendsTheScrollingCaptionAndKeepsItsText) {
    // A single device at address 7.
    SimProcess sim({QStringLiteral("--devices"), QStringLiteral("7")});
    auto w = startOn(sim);
    w->selectSendMode(1);
    Child<QTextEdit>(*w, "RichTextBox1_0")->setPlainText(QStringLiteral("ABC"));
    QTest::mouseClick(Child<QPushButton>(*w, "Command25_0"), Qt::LeftButton);

    EXPECT_TRUE(op_.messages().isEmpty()) << op_.messages().join(u'|').toStdString();
    EXPECT_EQ(op_.texts(Kind::BusyNotice), QStringList{QStringLiteral("正在发送 …")});
    EXPECT_EQ(op_.texts(Kind::Notice), QStringList{QStringLiteral("操作完成")});
    // The frame is split over three literals only for reading; busHex compares it as one string.
    EXPECT_EQ(busHex(sim),
              "5A5BFF22000000"
              "010006"
              "A3C1A3C2A3C364");
    // The typed ASCII "ABC" reaches the device as full-width "ＡＢＣ", while the saved file below
    // keeps it as typed.
    EXPECT_EQ(shows(sim)
                  .value(QStringLiteral("scrolling_caption"))
                  .toObject()
                  .value(QStringLiteral("text"))
                  .toString(),
              QStringLiteral("ＡＢＣ"));

    // The files are checked only after close. Fszk_Gdd.TXT stays absent, so this mode writes just
    // Fszk_Gdx.TXT.
    w->close();
    EXPECT_EQ(savefile(QStringLiteral("Fszk_Gdx.TXT")), QByteArray("ABC"));
    EXPECT_EQ(savefile(QStringLiteral("Fszk_Gdd.TXT")), std::nullopt);
}

// Mode 2, sent to one address (Option2_1 with 7 in Text1), with a two-line caption and 30 in
// Text18. The send must give no message, the frames on the bus, a running countdown and the two
// saved files.
TEST_F(CaptionWindowTest, StaticCaptionGoesToTheAddressWithItsParametersAndCountdown) {
    SimProcess sim({QStringLiteral("--devices"), QStringLiteral("7")});
    auto w = startOn(sim);
    w->selectSendMode(2);
    w->showTargetPanel();
    QTest::mouseClick(Child<QRadioButton>(*w, "Option2_1"), Qt::LeftButton);
    Child<QLineEdit>(*w, "Text1")->setText(QStringLiteral("7"));
    Child<QTextEdit>(*w, "RichTextBox1_0")->setPlainText(QStringLiteral("A\nB"));
    Child<QLineEdit>(*w, "Text18")->setText(QStringLiteral("30"));
    QTest::mouseClick(Child<QPushButton>(*w, "Command25_0"), Qt::LeftButton);

    EXPECT_TRUE(op_.messages().isEmpty()) << op_.messages().join(u'|').toStdString();
    // 0x23 (A, FF, B), the delivery query, the display time with K = 0.
    EXPECT_EQ(busHex(sim),
              "5A5B07230000050005009606000500001E8B"
              "A3C1FFA3C2FC"
              "5A5B07D2"
              "5A5B072400001E00");
    // The countdown is already running straight after the send, with Text18 set to 30.
    EXPECT_TRUE(w->countdownRunning());
    // The five parameters are one per line, each ending in CRLF. They equal the initial values
    // that mode 2 loads in the next test, because this test leaves the parameter controls
    // untouched.
    EXPECT_EQ(savefile(QStringLiteral("jz_zkda_cs.txt")),
              QByteArray("5\r\n5\r\n150\r\n0\r\n6\r\n"));
    w->close();
    // The "\n" typed between A and B is stored as "\r\n".
    EXPECT_EQ(savefile(QStringLiteral("Fszk_jzd.TXT")), QByteArray("A\r\nB"));
}

// Each static mode starts from its own file, as typed, or from the panel's initial
// values when it has none (the values zimu-cli takes then too), never from what the
// other static mode left in the shared controls.
TEST_F(CaptionWindowTest, StaticModesStartFromTheirFileOrTheInitialValues) {
    // Mode 3's parameter file, in the order the shown lambda reads the controls. "0300" keeps its
    // leading zero, so the text field is filled exactly as stored.
    writeSavefile(QStringLiteral("jz_zkxia_cs.txt"), "0\r\n12.4\r\n0300\r\n2\r\n3\r\n");
    // Loading the parameters needs no port: it happens on the mode switch alone.
    auto w = startWithoutPort();
    // Combo boxes are compared by index and line edits by text, in file order: Combo5, Text4,
    // Text21, Combo26, Combo21.
    const auto shown = [&] {
        return QStringList{QString::number(Child<QComboBox>(*w, "Combo5")->currentIndex()),
                           Child<QLineEdit>(*w, "Text4")->text(),
                           Child<QLineEdit>(*w, "Text21")->text(),
                           QString::number(Child<QComboBox>(*w, "Combo26")->currentIndex()),
                           QString::number(Child<QComboBox>(*w, "Combo21")->currentIndex())};
    };
    // Mode 3 loads its own file into the shared controls.
    w->selectSendMode(3);
    EXPECT_EQ(shown(), (QStringList{"0", "12.4", "0300", "2", "3"}));
    // Mode 2 has no file here, so it must show its initial values and not the 0/12.4/0300/2/3 that
    // mode 3 left behind.
    w->selectSendMode(2);
    EXPECT_EQ(shown(), (QStringList{"5", "5", "150", "0", "6"}));
    // A mode without a parameter file is not reported to the operator.
    EXPECT_TRUE(op_.messages().isEmpty()) << op_.messages().join(u'|').toStdString();
}

// The send checks the port, then the text, then the display time: a display time
// that cannot be sent is only named once the port and the text are there.
TEST_F(CaptionWindowTest, CaptionChecksRunPortTextThenDisplayTime) {
    // With no port open, both an invalid display time and valid text are set up. This proves the
    // port check ends the send before either of the others runs.
    auto w = startWithoutPort();
    w->selectSendMode(0);
    auto* editor = Child<QTextEdit>(*w, "RichTextBox1_0");
    Child<QLineEdit>(*w, "Text18")->setText(QStringLiteral("-5"));  // stands while typed
    editor->setPlainText(QStringLiteral("ABC"));
    QTest::mouseClick(Child<QPushButton>(*w, "Command25_0"), Qt::LeftButton);
    // Exactly one message, so neither the display time nor the text was checked.
    EXPECT_EQ(op_.messages(), QStringList{QStringLiteral("串口关闭，先选择串口")});
}

// With a port open, the first click has empty text and the second has valid text. The messages
// arrive in that order, so the text check runs before the display-time check, and neither click
// sends anything.
TEST_F(CaptionWindowTest, EmptyTextIsNamedBeforeTheDisplayTime) {
    SimProcess sim;
    auto w = startOn(sim);
    w->selectSendMode(2);
    Child<QLineEdit>(*w, "Text18")->setText(QStringLiteral("-5"));
    // QString() gives empty content.
    Child<QTextEdit>(*w, "RichTextBox1_0")->setPlainText(QString());
    QTest::mouseClick(Child<QPushButton>(*w, "Command25_0"), Qt::LeftButton);
    Child<QTextEdit>(*w, "RichTextBox1_0")->setPlainText(QStringLiteral("AB"));
    QTest::mouseClick(Child<QPushButton>(*w, "Command25_0"), Qt::LeftButton);
    EXPECT_EQ(op_.messages(), (QStringList{QStringLiteral("输入信息不能为空"),
                                           QStringLiteral("定时时间必须为十进制数")}));
    EXPECT_EQ(busHex(sim), QByteArray());
}

// A blank caption, a caption that is too long and a display time that is out of range each give
// their own message, in order, and none of them reaches the bus.
TEST_F(CaptionWindowTest, RefusalsAndFieldChecksSendNothing) {
    SimProcess sim;
    auto w = startOn(sim);
    w->selectSendMode(0);
    auto* refresh = Child<QPushButton>(*w, "Command25_0");
    // Check5 relabels the send button, and the checks below still run on the relabelled button.
    Child<QCheckBox>(*w, "Check5")->click();
    EXPECT_EQ(refresh->text(), QStringLiteral("保存为开机"));

    // A single space counts as empty.
    Child<QTextEdit>(*w, "RichTextBox1_0")->setPlainText(QStringLiteral(" "));
    QTest::mouseClick(refresh, Qt::LeftButton);
    QString tooLong;
    // 2001 copies of U+4E2D, one more than the 2000 the message allows.
    tooLong.fill(QChar(0x4E2D), 2001);
    Child<QTextEdit>(*w, "RichTextBox1_0")->setPlainText(tooLong);
    QTest::mouseClick(refresh, Qt::LeftButton);
    // Text18 is checked as it changes, not at send time: setText alone produces the message and
    // resets the box to "0".
    Child<QLineEdit>(*w, "Text18")->setText(QStringLiteral("70000"));
    EXPECT_EQ(Child<QLineEdit>(*w, "Text18")->text(), QStringLiteral("0"));

    EXPECT_EQ(op_.messages(), (QStringList{QStringLiteral("输入信息不能为空"),
                                           QStringLiteral("超出范围，最多能发送2000个字符"),
                                           QStringLiteral("定时时间不能大于60000秒(16.6小时)")}));
    EXPECT_EQ(busHex(sim), QByteArray());
}

}  // namespace
}  // namespace zimu::app::test
