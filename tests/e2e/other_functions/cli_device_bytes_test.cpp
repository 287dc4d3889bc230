// zimu-cli prints what a device sent without letting it act on the terminal: the
// test plays a device on a pseudo-terminal whose replies hold ESC [ 2 J (clear the
// screen), BEL, a lone CR and DEL.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "cli_process.h"
#include "pty_pair.h"
#include "scripted_pty_device.h"

namespace zimu {
namespace {

// ESC [ 2 J, then a static line end, then BEL, CR and DEL: as one-byte codes (high
// byte 0) of a caption.
const QByteArray kHostileCaption = QByteArray::fromHex("001B005B0032004AFF0007000D007F");

bool HoldsControlCharacters(const QString& text) {
    for (const QChar c : text) {
        if ((c.unicode() < 0x20 && c != u'\n') || c.unicode() == 0x7F) {
            return true;
        }
    }
    return false;
}

TEST(CliDeviceBytes, ReportsShowControlCharactersEscaped) {
    const struct {
        const char* command;
        int requestLength;
        QByteArray reply;
        QString expected;  // a line of stdout
    } cases[] = {
        {"read-static", 6, QByteArray::fromHex("0130000F") + kHostileCaption,
         QStringLiteral("(地址码 7 的设备)  字幕为48x48点阵,信息内容是：\n\n\\x1b[2J\n"
                        "\\x07\\x0d\\x7f\n")},
        // 84 FE reads pairs only: FF 00 is no line end there but a character of its own.
        {"report", 5,
         QByteArray::fromHex("000E00") + kHostileCaption.left(8) +
             QByteArray::fromHex("0007000D007F") + QByteArray(39, '\0'),
         QStringLiteral("\n滚动信息：\\x1b[2J\\x07\\x0d\\x7f\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        QTemporaryDir dir;
        test::PtyPair pty;
        test::ScriptedPtyDevice device(pty, test::OneExchange(c.requestLength, c.reply));
        const test::CliResult r =
            test::RunCli({QStringLiteral("--data-dir"), dir.path(), QStringLiteral("--device"),
                          pty.slavePath(), QString::fromLatin1(c.command), QStringLiteral("7")});
        device.finish();
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(c.expected)) << r.out.toStdString();
        EXPECT_FALSE(HoldsControlCharacters(r.out)) << r.out.toStdString();
        EXPECT_FALSE(HoldsControlCharacters(r.err)) << r.err.toStdString();
    }
}

}  // namespace
}  // namespace zimu
