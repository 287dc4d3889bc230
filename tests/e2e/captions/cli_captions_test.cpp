// zimu-cli's `scroll` and `static` against zimu-sim: the bytes that reach the bus,
// in order, the line printed, the exit status, and the files the window reads back.
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "cli_on_sim.h"

namespace zimu {
namespace {

using test::CliResult;

const char16_t kEmptyQueue[] =
    u"你选择了“按地址队列”发送方式，但尚未编辑设备地址，或没有选择对象地址！";

class CliCaptions : public ::testing::Test, public test::CliOnSim {
  protected:
    void SetUp() override {
        // The notices pause a tenth of their time; the waits for the device stay real.
        cliBuild = test::CliBuild::QuickNotices;
        startSim({QStringLiteral("--devices"), QStringLiteral("7")});
        ASSERT_TRUE(sim->started());
    }

    // Everything the bus heard, in order, whatever the simulator made of it.
    QByteArray busHex() const {
        QByteArray hex;
        for (const QJsonObject& entry : busEntries()) {
            hex += entry.value(QStringLiteral("bytes")).toString().toLatin1();
        }
        return hex;
    }
};

TEST_F(CliCaptions, ScrollToDevice7WithDisplayTime) {
    const CliResult r =
        run({QStringLiteral("--mode"), QStringLiteral("0"), QStringLiteral("--target"),
             QStringLiteral("7"), QStringLiteral("scroll"), QStringLiteral("ABC"),
             QStringLiteral("--time"), QStringLiteral("30")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral(
                         "scrolling caption (滚动—大号字) sent to address 7, shown for 30 s\n"));
    EXPECT_TRUE(r.err.contains(QStringLiteral("操作完成")));
    // The caption, the delivery query (answered 00) and the display time.
    EXPECT_EQ(busHex(),
              "5A5B0722000000"
              "000006"
              "A3C1A3C2A3C365"
              "5A5B07D2"
              "5A5B072400001E01");
    EXPECT_EQ(bytesOf(QStringLiteral("savefiles/Fszk_Gdd.TXT")), "ABC");
}

TEST_F(CliCaptions, AppendFromAUtf8FileInTheStoredMode) {
    put(QStringLiteral("savefiles/end_fs_mode.txt"), "1");
    put(QStringLiteral("caption.txt"), "中文\n字幕\n");
    const CliResult r =
        run({QStringLiteral("scroll"), QStringLiteral("--append"), QStringLiteral("--file"),
             dir.filePath(QStringLiteral("caption.txt"))});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("scrolling caption (滚动—小号字) appended to all devices\n"));
    // Broadcast: no delivery query; no display time.
    EXPECT_EQ(busHex(),
              "5A5BFF22000101"
              "01000A"
              "D6D0CEC4A1A1D7D6C4BB79");
    EXPECT_EQ(bytesOf(QStringLiteral("savefiles/Fszk_Gdx.TXT")),
              QByteArray::fromHex("D6D0CEC40D0AD7D6C4BB0D0A"));
    EXPECT_EQ(bytesOf(QStringLiteral("savefiles/Fszk_Gdd.TXT")), "<missing>");
}

TEST_F(CliCaptions, StaticWithThePanelsInitialValues) {
    const CliResult r =
        run({QStringLiteral("--mode"), QStringLiteral("2"), QStringLiteral("--target"),
             QStringLiteral("7"), QStringLiteral("static"), QStringLiteral("AB")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out,
              QStringLiteral("static caption (静止—大号字) sent to address 7: spacing 5, x 5, "
                             "y 150, brightness ⒈字符最亮, background ⒎无背景全透明\n"));
    EXPECT_EQ(busHex(),
              "5A5B07230000050005009606000400000094"
              "A3C1A3C203"
              "5A5B07D2");
    EXPECT_EQ(bytesOf(QStringLiteral("savefiles/jz_zkda_cs.txt")), "5\r\n5\r\n150\r\n0\r\n6\r\n");
    EXPECT_EQ(bytesOf(QStringLiteral("savefiles/Fszk_jzd.TXT")), "AB");
}

TEST_F(CliCaptions, StaticWithTheModesSavedParametersAndAGbkFile) {
    put(QStringLiteral("savefiles/JZ_ZKXIA_CS.TXT"), "0\r\n12\r\n300\r\n2\r\n3\r\n");
    put(QStringLiteral("caption.txt"), QByteArray::fromHex("D6D00D0ACEC4"));  // 中 CR LF 文
    const CliResult r =
        run({QStringLiteral("--mode"), QStringLiteral("3"), QStringLiteral("static"),
             QStringLiteral("--file"), dir.filePath(QStringLiteral("caption.txt")),
             QStringLiteral("--brightness"), QStringLiteral("1"), QStringLiteral("--boot"),
             QStringLiteral("--time"), QStringLiteral("30")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // F 01, S 00, X 000C, Y 012C, 3 + 32 x 1 = 23, n 0005, boot 01, t 001E, check 19.
    EXPECT_EQ(busHex(),
              "5A5BFF23000100000C012C23000501001E19"
              "D6D0FFCEC4F3"
              "5A5BFF2400001E00");
    EXPECT_EQ(bytesOf(QStringLiteral("savefiles/JZ_ZKXIA_CS.TXT")), "0\r\n12\r\n300\r\n1\r\n3\r\n");
    EXPECT_EQ(bytesOf(QStringLiteral("savefiles/Fszk_jzx.TXT")),
              QByteArray::fromHex("D6D00D0ACEC4"));
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("savefiles")))
                  .entryList({QStringLiteral("jz_zkxia_cs.txt")}, QDir::Files)
                  .size(),
              1);
}

// "水平偏移" and "垂直位置" are kept as typed; the frame carries their numbers, and
// the next send starts from the texts kept.
TEST_F(CliCaptions, StaticParameterFileKeepsTheBoxesAsTyped) {
    CliResult r = run({QStringLiteral("--mode"), QStringLiteral("2"), QStringLiteral("--target"),
                       QStringLiteral("7"), QStringLiteral("static"), QStringLiteral("AB"),
                       QStringLiteral("--x"), QStringLiteral("5.6"), QStringLiteral("--y"),
                       QStringLiteral("0150")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(bytesOf(QStringLiteral("savefiles/jz_zkda_cs.txt")),
              "5\r\n5.6\r\n0150\r\n0\r\n6\r\n");
    r = run({QStringLiteral("--mode"), QStringLiteral("2"), QStringLiteral("--target"),
             QStringLiteral("7"), QStringLiteral("static"), QStringLiteral("AB")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("x 6, y 150"))) << r.out.toStdString();
    // X 0006, Y 0096 both times.
    EXPECT_EQ(busHex(),
              "5A5B07230000050006009606000400000097A3C1A3C203"
              "5A5B07D2"
              "5A5B07230000050006009606000400000097A3C1A3C203"
              "5A5B07D2");
    EXPECT_EQ(bytesOf(QStringLiteral("savefiles/jz_zkda_cs.txt")),
              "5\r\n5.6\r\n0150\r\n0\r\n6\r\n");
}

// A no-break space and a paragraph separator are sent as the window's editor sends
// them: a blank and a line break.
TEST_F(CliCaptions, EditorCharactersAreSentAsTheWindowSendsThem) {
    const CliResult r = run({QStringLiteral("--mode"), QStringLiteral("2"),
                             QStringLiteral("static"), QString::fromUtf16(u"A\u00A0B\u2029C")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(busHex(),
              "5A5BFF230000050005009606000900000099"
              "A3C1A1A1A3C2FFA3C39C");
    EXPECT_EQ(bytesOf(QStringLiteral("savefiles/Fszk_jzd.TXT")), "A B\r\nC");
}

// Checked rows the queue leaves out are said before a caption send, once, as before
// every other targeted send.
TEST_F(CliCaptions, SkippedQueueRowsAreSaidOnce) {
    put(QStringLiteral("data.txt"), "7\r\nhall\r\n300\r\nbad\r\n");
    put(QStringLiteral("savefiles/Lv1Checked.TXT"), "11");
    const CliResult r =
        run({QStringLiteral("--mode"), QStringLiteral("0"), QStringLiteral("--target"),
             QStringLiteral("queue"), QStringLiteral("scroll"), QStringLiteral("AB"),
             QStringLiteral("--time"), QStringLiteral("5")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString warning =
        QStringLiteral("以下勾选的行的地址码不是0-254的十进制数，不在地址队列中：第2行“300”");
    EXPECT_EQ(r.err.count(warning), 1) << r.err.toStdString();
    EXPECT_TRUE(busHex().startsWith("5A5BFF2201000107")) << busHex().toStdString();
}

// Targets that do not confirm a send are named in one line on stderr; nothing is
// printed as a result on stdout, and the exit status is 1.
TEST_F(CliCaptions, UnconfirmedTargetsAreNamedInOneLine) {
    startSim({QStringLiteral("--devices"), QStringLiteral("7"), QStringLiteral("--device"),
              QStringLiteral("9,delivery=0x05"), QStringLiteral("--device"),
              QStringLiteral("12,silent")});
    put(QStringLiteral("data.txt"), "7\r\na\r\n9\r\nb\r\n12\r\nc\r\n");
    put(QStringLiteral("savefiles/Lv1Checked.TXT"), "111");
    for (const char* command : {"scroll", "static"}) {
        SCOPED_TRACE(command);
        const CliResult r =
            run({QStringLiteral("--mode"), QLatin1String(command) == "scroll" ? "0" : "2",
                 QStringLiteral("--target"), QStringLiteral("queue"), QString::fromLatin1(command),
                 QStringLiteral("AB")});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.out, QString());
        EXPECT_TRUE(r.err.endsWith(QStringLiteral("操作完成\nnot confirmed by devices 9, 12\n")))
            << r.err.toStdString();
        EXPECT_FALSE(r.err.contains(QStringLiteral("以下为"))) << r.err.toStdString();
    }
}

// Without --mode: the stored mode when it is one of the command's, else its first
// mode, which is said.
TEST_F(CliCaptions, WithoutModeTheStoredOrTheFirstModeOfTheCommand) {
    const struct {
        const char* stored;
        const char* command;
        const char* line;
        bool said;
    } cases[] = {
        {"1", "scroll", "scrolling caption (滚动—小号字) sent to all devices\n", false},
        {"5", "scroll", "scrolling caption (滚动—大号字) sent to all devices\n", true},
        {"3", "static", "static caption (静止—小号字) sent to all devices", false},
        {"0", "static", "static caption (静止—大号字) sent to all devices", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.stored);
        put(QStringLiteral("savefiles/end_fs_mode.txt"), c.stored);
        const CliResult r = run({QString::fromLatin1(c.command), QStringLiteral("AB")});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.startsWith(QString::fromUtf8(c.line))) << r.out.toStdString();
        EXPECT_EQ(r.err.contains(QStringLiteral("the stored send mode is ") +
                                 QString::fromLatin1(c.stored)),
                  c.said)
            << r.err.toStdString();
    }
}

// What the device holds afterwards, read back over the line: the static caption
// (90 55 09: text kind 01, large font 30, length, the bytes as sent) and the
// scrolling caption at the head of the caption report (84 FE: length, font, bytes).
// A caption whose files cannot be written is sent all the same; the file is named on
// stderr and the exit status is 1. The file is made unwritable by a folder standing
// where it must go: no file can be renamed over a folder, not even by root, who runs
// these tests and whom a read-only folder would not stop.
TEST_F(CliCaptions, ACaptionWhoseFilesCannotBeSavedIsSentAndTheFileNamed) {
    const struct {
        const char* mode;
        const char* command;
        const char* blocked;
        const char* kept;  // the other file of the send, written all the same
        const char* keptBytes;
    } cases[] = {
        {"0", "scroll", "Fszk_Gdd.TXT", nullptr, nullptr},
        {"2", "static", "jz_zkda_cs.txt", "Fszk_jzd.TXT", "ABC"},
        {"3", "static", "Fszk_jzx.TXT", "jz_zkxia_cs.txt", "5\r\n5\r\n150\r\n0\r\n6\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blocked);
        const QString blocked = dir.path() + QStringLiteral("/savefiles/") + c.blocked;
        ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/inside")));
        const CliResult r =
            run({QStringLiteral("--mode"), QString::fromLatin1(c.mode), QStringLiteral("--target"),
                 QStringLiteral("7"), QString::fromLatin1(c.command), QStringLiteral("ABC")});
        EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral(" sent to address 7"))) << r.out.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("操作完成")));
        // Named once, even where the send and the texts both tried to write it.
        EXPECT_EQ(r.err.count(QStringLiteral("无法保存文件：")), 1) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("错误 无法保存文件：") + blocked + u'\n'))
            << r.err.toStdString();
        if (c.kept != nullptr) {
            EXPECT_EQ(bytesOf(QStringLiteral("savefiles/") + QString::fromLatin1(c.kept)),
                      QByteArray(c.keptBytes));
        }
        ASSERT_TRUE(QDir(blocked).removeRecursively());
    }
    // The first run's caption and delivery query reached the bus.
    EXPECT_TRUE(
        busHex().startsWith("5A5B0722000000000006A3C1A3C2A3C365"
                            "5A5B07D2"))
        << busHex().toStdString();
}

TEST_F(CliCaptions, DeviceReadsBackWhatWasSent) {
    CliResult r = run({QStringLiteral("--mode"), QStringLiteral("2"), QStringLiteral("--target"),
                       QStringLiteral("7"), QStringLiteral("static"), QStringLiteral("AB\n中")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    r = run({QStringLiteral("send"), QStringLiteral("5A5B07905509"), QStringLiteral("--reply"),
             QStringLiteral("11")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("01300007A3C1A3C2FFD6D0\n"));

    r = run({QStringLiteral("--mode"), QStringLiteral("1"), QStringLiteral("--target"),
             QStringLiteral("7"), QStringLiteral("scroll"), QStringLiteral("字幕 1")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    r = run({QStringLiteral("send"), QStringLiteral("5A5B0784FE"), QStringLiteral("--reply"),
             QStringLiteral("50")});  // 3 + 8 caption bytes + 39 parameter bytes
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("000801D7D6C4BBA1A1A3B1"))) << r.out.toStdString();
}

TEST_F(CliCaptions, RefusalsSendNothing) {
    const QString eightFullLines =
        (QString(16, u'中') + QStringLiteral("\n")).repeated(7) + QString(16, u'中');
    // Blank lines take no dots: 65,537 line ends once the runs are shortened.
    put(QStringLiteral("blank-lines.txt"), QByteArray("\r\n").repeated(262148));
    const struct {
        QStringList args;
        QString error;
    } cases[] = {
        {{QStringLiteral("--mode"), QStringLiteral("2"), QStringLiteral("scroll"),
          QStringLiteral("ABC")},
         QStringLiteral("give --mode 0 or --mode 1")},
        {{QStringLiteral("--mode"), QStringLiteral("5"), QStringLiteral("static"),
          QStringLiteral("AB")},
         QStringLiteral("give --mode 2 or --mode 3")},
        {{QStringLiteral("--mode"), QStringLiteral("0"), QStringLiteral("scroll")},
         QStringLiteral("give the caption as TEXT or as --file PATH")},
        {{QStringLiteral("--mode"), QStringLiteral("0"), QStringLiteral("scroll"), QString()},
         QStringLiteral("错误 输入信息不能为空")},
        {{QStringLiteral("--mode"), QStringLiteral("1"), QStringLiteral("scroll"),
          QStringLiteral("中").repeated(2001)},
         QStringLiteral("错误 超出范围，最多能发送2000个字符")},
        {{QStringLiteral("--mode"), QStringLiteral("0"), QStringLiteral("--target"),
          QStringLiteral("queue"), QStringLiteral("scroll"), QStringLiteral("ABC")},
         QString::fromUtf16(kEmptyQueue)},
        {{QStringLiteral("--mode"), QStringLiteral("0"), QStringLiteral("scroll"),
          QStringLiteral("ABC"), QStringLiteral("--time"), QStringLiteral("-1")},
         QStringLiteral("错误 定时时间必须为十进制数")},
        {{QStringLiteral("--mode"), QStringLiteral("2"), QStringLiteral("static"), eightFullLines},
         QStringLiteral("输入的字符加上行距所占的点阵数据超出设备缓存容量，请调整输入字符或行距")},
        {{QStringLiteral("--mode"), QStringLiteral("2"), QStringLiteral("static"),
          QStringLiteral("--file"), dir.filePath(QStringLiteral("blank-lines.txt"))},
         QStringLiteral(
             "字幕编码后共有65537字节，超出一次最多能发送的65535字节，请减少输入的字符或空行")},
        {{QStringLiteral("--mode"), QStringLiteral("3"), QStringLiteral("static"),
          QStringLiteral("AB"), QStringLiteral("--x"), QStringLiteral("abc")},
         QStringLiteral("--x abc: 输入应为数字")},
        {{QStringLiteral("--mode"), QStringLiteral("3"), QStringLiteral("static"),
          QStringLiteral("AB"), QStringLiteral("--x"), QStringLiteral("-5")},
         QStringLiteral("错误 超过极限值")},
        {{QStringLiteral("--mode"), QStringLiteral("3"), QStringLiteral("static"),
          QStringLiteral("AB"), QStringLiteral("--y"), QStringLiteral("621")},
         QStringLiteral("--y 621: Pal制式时，垂直位置的取值范围最大值为620")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).left(80).toStdString());
        const CliResult r = run(c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains(c.error)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_EQ(busHex(), QByteArray());
    }
    // The port list at "关闭".
    put(QStringLiteral("savefiles/COM.TXT"), "0");
    const CliResult closed = run({QStringLiteral("--mode"), QStringLiteral("0"),
                                  QStringLiteral("scroll"), QStringLiteral("ABC")});
    EXPECT_EQ(closed.exitCode, 2);
    EXPECT_TRUE(closed.err.contains(QStringLiteral("错误 串口关闭，先选择串口")));
    EXPECT_EQ(busHex(), QByteArray());
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("savefiles"))).entryList(QDir::Files),
              (QStringList{QStringLiteral("COM.TXT"), QStringLiteral("PORTS.TXT")}));
}

}  // namespace
}  // namespace zimu
