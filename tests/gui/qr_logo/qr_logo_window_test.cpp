// Send mode 6 from the window: the QR code and the logo sent to zimu-sim (and the
// QR code read back from the device's dots by zbar), the panel's field checks,
// "单独修改以上参数" and the picture panel's "修改并保存显示参数".
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "graphics/qr_title_lines.h"
#include "sim_process.h"
#include "window_fixture.h"
#include "zbar.h"

namespace zimu::app::test {
namespace {

using zimu::test::SimProcess;

class QrLogoWindowTest : public WindowTest {
  protected:
    std::unique_ptr<Form1> startInMode6(const SimProcess& sim) {
        auto w = WindowTest::startOn(sim);
        w->show();
        w->selectSendMode(6);
        return w;
    }
    // The frames of one command in the simulator's log, as hex.
    static QStringList framesOf(const SimProcess& sim, int command) {
        QStringList frames;
        for (const QString& line : sim.logLines()) {
            const QJsonObject entry = QJsonDocument::fromJson(line.toUtf8()).object();
            if (entry.value(QStringLiteral("event")).toString() == u"frame" &&
                entry.value(QStringLiteral("command")).toString() ==
                    QStringLiteral("0x") +
                        QStringLiteral("%1").arg(command, 2, 16, QLatin1Char('0')).toUpper()) {
                frames << entry.value(QStringLiteral("bytes")).toString();
            }
        }
        return frames;
    }
    static QJsonObject logoOf(const SimProcess& sim) {
        const QJsonObject state = QJsonDocument::fromJson(sim.state().toUtf8()).object();
        return state.value(QStringLiteral("devices"))
            .toArray()
            .at(0)
            .toObject()
            .value(QStringLiteral("shows"))
            .toObject()
            .value(QStringLiteral("logo"))
            .toObject();
    }
};

TEST_F(QrLogoWindowTest, QrCodeIsSentAndTheDeviceDotsDecodeToTheText) {
    SimProcess sim;
    auto w = startInMode6(sim);
    const QString text = QStringLiteral("https://example.com/p?q=二维码&n=1");
    Child<QPlainTextEdit>(*w, "Text27")->setPlainText(text);

    QTest::mouseClick(Child<QPushButton>(*w, "Command1_1"), Qt::LeftButton);

    EXPECT_TRUE(op_.texts(Kind::Notice).contains(QStringLiteral("操作完成")));
    const QStringList headers = framesOf(sim, 0x89);
    ASSERT_EQ(headers.size(), 1);
    EXPECT_TRUE(headers[0].startsWith(QStringLiteral("5A5BFF890C008002D001D687000000000000000014")))
        << headers[0].toStdString();
    EXPECT_EQ(framesOf(sim, 0x15).size(), 1);  // the restart after the delivery check
    QElapsedTimer timer;
    timer.start();
    while (logoOf(sim).value(QStringLiteral("png")).toString().isEmpty() &&
           timer.elapsed() < 3000) {
        QTest::qWait(50);
    }
    EXPECT_EQ(zimu::test::DecodeWithZbar(logoOf(sim).value(QStringLiteral("png")).toString()),
              text);
    EXPECT_EQ(zimu::test::DecodeWithZbar(dir_.filePath(QStringLiteral("EWM.bmp"))), text);
    EXPECT_TRUE(Child<QLabel>(*w, "qrPreviewLabel")->isVisible());
}

// Bytes 5 and 6 of the last 0x89 header: the rows (96 + the title band).
int RowsOf(const QString& header) {
    return header.mid(10, 4).toInt(nullptr, 16);
}

// The lines the box lays out and shows, its word wrap included.
int ShownLines(QPlainTextEdit* box) {
    int lines = 0;
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
        lines += block.layout()->lineCount();
    }
    return lines;
}

// The title band counts the lines the title box shows, by the count zimu-cli uses too.
TEST_F(QrLogoWindowTest, TitleBandCountsTheLinesTheTitleBoxShows) {
    SimProcess sim;
    auto w = startInMode6(sim);
    auto* title = Child<QPlainTextEdit>(*w, "Text26");
    const struct {
        QString typed;
        int shown;  // lines
        int rows;
    } cases[] = {
        {QStringLiteral("扫描服务指南"), 1, 128},
        {QStringLiteral("扫描二维码查看本台今日节目单与服务指南以及更多精彩内容"), 2, 146},
        {QStringLiteral("第一行\n第二行"), 2, 146},
        {QStringLiteral("scan the code for the programme guide of today"), 2, 146},
        {QString(), 1, 112},
    };
    int sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        title->setPlainText(c.typed);
        QCoreApplication::processEvents();
        EXPECT_EQ(ShownLines(title), c.shown);
        if (!c.typed.isEmpty()) {
            EXPECT_EQ(QrTitleLines(title->toPlainText()), ShownLines(title));
        }
        QTest::mouseClick(Child<QPushButton>(*w, "Command1_1"), Qt::LeftButton);
        const QStringList headers = framesOf(sim, 0x89);
        ASSERT_EQ(headers.size(), ++sent);
        EXPECT_EQ(RowsOf(headers.last()), c.rows);
    }
}

// An empty "灰度阀值" is 0, as the picture panel's "灰度调整": sent, and the box says "0".
TEST_F(QrLogoWindowTest, EmptyGrayThresholdIsSentAsZero) {
    SimProcess sim;
    auto w = startInMode6(sim);
    const QString text = QStringLiteral("https://example.com/gray");
    Child<QPlainTextEdit>(*w, "Text27")->setPlainText(text);
    Child<QLineEdit>(*w, "Text24_1")->setText(QString());
    QTest::mouseClick(Child<QPushButton>(*w, "Command1_1"), Qt::LeftButton);
    EXPECT_EQ(Child<QLineEdit>(*w, "Text24_1")->text(), QStringLiteral("0"));
    ASSERT_EQ(framesOf(sim, 0x89).size(), 1);
    EXPECT_FALSE(op_.messages().contains(QStringLiteral("输入应为-650～650之间的十进制数字")));
    QElapsedTimer timer;
    timer.start();
    while (logoOf(sim).value(QStringLiteral("png")).toString().isEmpty() &&
           timer.elapsed() < 3000) {
        QTest::qWait(50);
    }
    EXPECT_EQ(zimu::test::DecodeWithZbar(logoOf(sim).value(QStringLiteral("png")).toString()),
              text);
}

TEST_F(QrLogoWindowTest, LogoAndFieldChecksAndDisplayParameters) {
    SimProcess sim;
    auto w = startInMode6(sim);
    // Field checks with their resets.
    Child<QLineEdit>(*w, "Text14_0")->setText(QStringLiteral("861"));
    EXPECT_EQ(Child<QLineEdit>(*w, "Text14_0")->text(), QStringLiteral("800"));
    Child<QLineEdit>(*w, "Text14_0")->setText(QStringLiteral("x"));
    EXPECT_EQ(Child<QLineEdit>(*w, "Text14_0")->text(), QStringLiteral("3"));
    Child<QLineEdit>(*w, "Text24_0")->setText(QStringLiteral("311"));
    EXPECT_EQ(Child<QLineEdit>(*w, "Text24_0")->text(), QStringLiteral("32"));
    EXPECT_TRUE(op_.messages().contains(QStringLiteral("超过极限值")));
    Child<QLineEdit>(*w, "Text14_0")->setText(QStringLiteral("720"));
    Child<QLineEdit>(*w, "Text24_0")->setText(QStringLiteral("96"));

    // An empty timing field stops the download before anything is chosen or sent.
    Child<QLineEdit>(*w, "Text24_2")->setText(QString());
    QTest::mouseClick(Child<QPushButton>(*w, "Command1_0"), Qt::LeftButton);
    EXPECT_TRUE(op_.messages().contains(QStringLiteral("输入应为0～65535之间的整数")));
    EXPECT_TRUE(framesOf(sim, 0x89).isEmpty());
    Child<QLineEdit>(*w, "Text24_2")->setText(QStringLiteral("0"));

    QImage image(200, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int x = 0; x < 200; ++x) {
        image.setPixel(x, 30, qRgb(0, 0, 0));
    }
    const QString file = dir_.filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(image.save(file));
    op_.files = {file};
    QTest::mouseClick(Child<QPushButton>(*w, "Command1_0"), Qt::LeftButton);
    const QStringList headers = framesOf(sim, 0x89);
    ASSERT_EQ(headers.size(), 1);
    // 208 / 8 = 0x1A bytes per row, 60 rows; look 0x87 from the defaults.
    EXPECT_TRUE(headers[0].startsWith(QStringLiteral("5A5BFF891A003C02D001D687")))
        << headers[0].toStdString();

    // "单独修改以上参数": the panel's offsets and look, broadcast, in mode 6.
    QTest::mouseClick(Child<QPushButton>(*w, "Command2_0"), Qt::LeftButton);
    EXPECT_EQ(framesOf(sim, 0x8B), QStringList{QStringLiteral("5A5BFF8B02D001D687000100")});
    // A negative offset is not sent.
    Child<QLineEdit>(*w, "Text14_1")->setText(QStringLiteral("-1"));
    QTest::mouseClick(Child<QPushButton>(*w, "Command2_0"), Qt::LeftButton);
    EXPECT_EQ(framesOf(sim, 0x8B).size(), 1);

    // "修改并保存显示参数" in the boot mode, from the picture panel's defaults.
    w->selectSendMode(5);
    QTest::mouseClick(Child<QPushButton>(*w, "Command14"), Qt::LeftButton);
    const QStringList params = framesOf(sim, 0x8B);
    ASSERT_EQ(params.size(), 2);
    EXPECT_EQ(params[1], QStringLiteral("5A5BFF8B000101D626020100"));
}

}  // namespace
}  // namespace zimu::app::test
