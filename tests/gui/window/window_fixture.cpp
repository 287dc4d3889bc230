/*
 * Lays out a test program folder in a temporary directory, starts Form1 windows on it with the
 * fixture's recording operator, and reads back what a window saved or showed. Files land under
 * savefiles/, and writeFile creates any missing directories first. startOn maps the simulator as
 * COM1 before startup, checks that startup showed nothing, and clears the recording, so a test
 * sees only the boxes its own steps raise.
 */
#include "window_fixture.h"

#include "sim_process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zimu::app::test {

void WindowTest::writeFile(const QString& relative, const QByteArray& bytes) {
    const QString path = QDir(dir_.path()).filePath(relative);
    // The parent directory is made first so the open can succeed; a failed open ends the test
    // through ASSERT_TRUE, naming the path.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

std::optional<QByteArray> WindowTest::savefile(const QString& name) const {
    // FindNoCase resolves the name within savefiles in any letter case before opening.
    QFile file(FindNoCase(QDir(dir_.path()).filePath(QStringLiteral("savefiles")), name));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}

void WindowTest::mapPorts(const QStringList& lines) {
    // Lines are joined with CRLF and no trailing break, so {"COM1=a", "COM2=b"} becomes
    // "COM1=a\r\nCOM2=b".
    writeSavefile(QStringLiteral("PORTS.TXT"), lines.join(QStringLiteral("\r\n")).toUtf8());
}

std::unique_ptr<Form1> WindowTest::startWindow() {
    auto window = std::make_unique<Form1>(folder(), &op_);
    EXPECT_TRUE(window->startUp());
    return window;
}

std::unique_ptr<Form1> WindowTest::startWithoutPort() {
    writeSavefile(QStringLiteral("COM.TXT"), "0");
    return startWindow();
}

std::unique_ptr<Form1> WindowTest::startOn(const zimu::test::SimProcess& sim) {
    EXPECT_TRUE(sim.started());
    zimu::test::MapSimAsCom1(dir_.path(), sim, true);
    auto w = startWindow();
    // Any box shown during startup fails here, and the recorded messages are joined with '|' in
    // the failure text.
    EXPECT_TRUE(op_.shown.empty()) << op_.messages().join(u'|').toStdString();
    op_.clear();
    return w;
}

std::vector<zimu::test::RecordingOperator::Shown> WindowTest::shownOf(Kind kind) const {
    std::vector<zimu::test::RecordingOperator::Shown> out;
    for (const auto& s : op_.shown) {
        if (s.kind == kind) {
            out.push_back(s);
        }
    }
    return out;
}

}  // namespace zimu::app::test
