// The window on a bus of several devices: a box that reports a failed reply says,
// after its own message, that several devices answered at once when the reply was
// longer than one device sends; and "恢复出厂", which reaches every device on the
// line, asks first and says when it is done.
#include <QAction>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QPushButton>
#include <QTest>

#include <functional>

#include "line_marker.h"
#include "sim_files.h"
#include "sim_process.h"
#include "window_fixture.h"

namespace zimu::app::test {
namespace {

using zimu::test::SimProcess;

const QString kTwoAnswersNote = QStringLiteral(
    "\r\n\r\n收到2个字节，而一台设备只应答1个字节：可能有多台设备同时应答了。\r\n"
    "请只连接一台设备后再试；按地址发送时，请确认没有两台设备使用同一个地址码。");

using SeveralDevicesTest = WindowTest;

TEST_F(SeveralDevicesTest, FailureBoxSaysThatSeveralDevicesAnswered) {
    SimProcess sim({QStringLiteral("--devices"), QStringLiteral("0,3")});
    auto w = startOn(sim);
    const QString library = dir_.path() + QStringLiteral("/library.bin");
    {
        QFile file(library);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, '\x01'));
    }
    struct Case {
        const char* name;
        std::function<void()> run;
        QString message;  // the operation's own message, before the note
    };
    const Case cases[] = {
        // The address query collides at 115200 bit/s; the other rates stay silent.
        {"读出设备参数",
         [&] { QTest::mouseClick(Child<QPushButton>(*w, "Command15"), Qt::LeftButton); },
         QStringLiteral("通信错误，请检查通信端口及连接线等是否正确，或设备有故障")},
        {"重启", [&] { QTest::mouseClick(Child<QPushButton>(*w, "Command26"), Qt::LeftButton); },
         QStringLiteral("通信错误！")},
        {"下载字库…",
         [&] {
             op_.files.push_back(library);
             Child<QAction>(*w, "actionFontDownload")->trigger();
         },
         QStringLiteral("返回错误2  0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        op_.clear();
        c.run();
        const auto messages = shownOf(Kind::Message);
        ASSERT_EQ(messages.size(), 1u) << op_.messages().join(u'|').toStdString();
        EXPECT_EQ(messages[0].text, c.message + kTwoAnswersNote);
    }
}

TEST_F(SeveralDevicesTest, FactoryResetAsksFirstWithNoAsDefaultAndSaysWhenDone) {
    SimProcess sim;
    auto w = startOn(sim);
    const QString question = QStringLiteral(
        "恢复出厂将清除线路上所有设备的设置（开机字幕也一并删除），不只是一台设备。\r\n\r\n"
        "确定要恢复出厂吗？");

    op_.answers = {false};
    QTest::mouseClick(Child<QPushButton>(*w, "Command21"), Qt::LeftButton);
    const auto asked = shownOf(Kind::Question);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, question);
    EXPECT_EQ(asked[0].title, QString());
    EXPECT_EQ(asked[0].icon, Operator::Icon::Question);
    EXPECT_EQ(asked[0].defaultButton, Operator::DefaultButton::No);
    EXPECT_TRUE(op_.messages().isEmpty());
    EXPECT_TRUE(zimu::test::SimLog(sim, QStringLiteral("frame")).isEmpty()) << "No sends nothing";

    op_.clear();
    op_.answers = {true};
    QTest::mouseClick(Child<QPushButton>(*w, "Command21"), Qt::LeftButton);
    EXPECT_EQ(op_.texts(Kind::Question), QStringList{question});
    const auto messages = shownOf(Kind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("恢复出厂完成"));
    EXPECT_EQ(messages[0].icon, Operator::Icon::Information);
    EXPECT_EQ(zimu::test::SimFramesBeforeMarker(sim), QStringList{QStringLiteral("5A5BFF150600")});
    EXPECT_EQ(zimu::test::SimDevice(sim, 0).value(QStringLiteral("factory_resets")).toInt(), 1);
}

}  // namespace
}  // namespace zimu::app::test
