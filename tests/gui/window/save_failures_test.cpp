// Files the window cannot write are named to the operator: at shutdown in one box,
// after a static caption send, when a target option is chosen. A file is made
// unwritable by a folder standing where it must go: the temporary file cannot be
// renamed over a folder, which fails for root too (the tests run as root, whom
// permission bits would not stop).
#include <QDir>
#include <QFile>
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

class SaveFailureTest : public WindowTest {
  protected:
    // A folder at savefiles/name: the file of that name can no longer be written.
    QString block(const QString& name) {
        const QString path = dir_.path() + QStringLiteral("/savefiles/") + name;
        QFile::remove(path);
        EXPECT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
        return path;
    }
    std::vector<std::pair<QString, QString>> messagesWithTitles() const {
        std::vector<std::pair<QString, QString>> out;
        for (const auto& s : op_.shown) {
            if (s.kind == Kind::Message) {
                out.emplace_back(s.text, s.title);
            }
        }
        return out;
    }
};

TEST_F(SaveFailureTest, ShutdownNamesEveryFileItCouldNotWriteInOneBox) {
    auto w = startWithoutPort();
    op_.clear();
    const QString pictureSettings = block(QStringLiteral("jz_pic_cs.txt"));
    const QString sendMode = block(QStringLiteral("end_fs_mode.txt"));
    w->close();

    const std::vector<std::pair<QString, QString>> expected = {
        {QStringLiteral("无法保存文件：\r\n") + pictureSettings + QStringLiteral("\r\n") + sendMode,
         QStringLiteral("错误")}};
    EXPECT_EQ(messagesWithTitles(), expected);
    // The files that could be written were written all the same.
    EXPECT_TRUE(savefile(QStringLiteral("jz_char_cs.txt")).has_value());
    EXPECT_TRUE(savefile(QStringLiteral("pic_char.txt")).has_value());
}

TEST_F(SaveFailureTest, ShutdownWithEverythingWrittenShowsNothing) {
    auto w = startWithoutPort();
    op_.clear();
    w->close();
    EXPECT_TRUE(op_.messages().isEmpty()) << op_.messages().join(u'|').toStdString();
    EXPECT_EQ(savefile(QStringLiteral("end_fs_mode.txt")), QByteArray("5"));
}

TEST_F(SaveFailureTest, StaticSendWhoseParametersCannotBeSavedIsSentAndNamesTheFile) {
    SimProcess sim({QStringLiteral("--devices"), QStringLiteral("7")});
    auto w = startOn(sim);
    const QString params = block(QStringLiteral("jz_zkda_cs.txt"));
    w->selectSendMode(2);
    Child<QTextEdit>(*w, "RichTextBox1_0")->setPlainText(QStringLiteral("AB"));
    QTest::mouseClick(Child<QPushButton>(*w, "Command25_0"), Qt::LeftButton);

    // Sent as always ("操作完成"), then the file named.
    EXPECT_EQ(op_.texts(Kind::Notice), QStringList{QStringLiteral("操作完成")});
    const std::vector<std::pair<QString, QString>> afterSend = {
        {QStringLiteral("无法保存文件：") + params, QStringLiteral("错误")}};
    EXPECT_EQ(messagesWithTitles(), afterSend);

    // The shutdown tries again and names it again; the caption text is kept.
    op_.clear();
    w->close();
    EXPECT_EQ(messagesWithTitles(), afterSend);
    EXPECT_EQ(savefile(QStringLiteral("Fszk_jzd.TXT")), QByteArray("AB"));
}

TEST_F(SaveFailureTest, ATargetChoiceThatCannotBeStoredIsNamed) {
    auto w = startWithoutPort();
    const QString choiceFile = block(QStringLiteral("Gb_Dl_Dz.TXT"));
    op_.clear();
    w->showTargetPanel();
    QTest::mouseClick(Child<QRadioButton>(*w, "Option2_1"), Qt::LeftButton);
    const std::vector<std::pair<QString, QString>> expected = {
        {QStringLiteral("无法保存文件：") + choiceFile, QStringLiteral("错误")}};
    EXPECT_EQ(messagesWithTitles(), expected);
    EXPECT_TRUE(Child<QRadioButton>(*w, "Option2_1")->isChecked());
}

}  // namespace
}  // namespace zimu::app::test
