#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/clickable_label.h"
#include "app/form1.h"
#include "link/serial_link.h"
#include "recording_operator.h"
#include "settings/program_folder.h"
#include "sim_process.h"

namespace zimu::app::test {

using Kind = zimu::test::RecordingOperator::Shown::Kind;

// A fresh program folder and a recording Operator for one window.
class WindowTest : public ::testing::Test {
  protected:
    ProgramFolder folder() const { return ProgramFolder(dir_.path()); }

    // Writes bytes to a file below the program folder ("savefiles/COM.TXT").
    void writeFile(const QString& relative, const QByteArray& bytes);
    void writeSavefile(const QString& name, const QByteArray& bytes) {
        writeFile(QStringLiteral("savefiles/") + name, bytes);
    }
    // The bytes of savefiles/name (any letter case); nothing when the file is missing.
    std::optional<QByteArray> savefile(const QString& name) const;
    // "COMk=path" lines for PORTS.TXT.
    void mapPorts(const QStringList& lines);

    // A window on this folder and operator, started up.
    std::unique_ptr<Form1> startWindow();
    // A window with no port chosen ("COM.TXT" = 0), so that nothing touches a port.
    std::unique_ptr<Form1> startWithoutPort();
    // A window whose COM1 is the simulator's line; it starts without a box, and the
    // recording starts empty.
    std::unique_ptr<Form1> startOn(const zimu::test::SimProcess& sim);

    // The recorded shown items of one kind, as (text, title) pairs.
    std::vector<zimu::test::RecordingOperator::Shown> shownOf(Kind kind) const;

    QTemporaryDir dir_;
    zimu::test::RecordingOperator op_;
};

// The child of window with that object name (and type), or nullptr.
template <class W>
W* FindControl(QObject* window, const QString& name) {
    return window->findChild<W*>(name);
}

// Thrown by child() when the control is missing: the test stops there.
struct MissingControl : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The control of root with that object name and type ("Command25_0" for
// Command25(0)). A missing one fails the test, naming what was looked for, and
// ends it (the test reports the exception), so no test goes on with nothing.
template <class W>
W* Child(const QObject& root, const QString& name) {
    W* found = root.findChild<W*>(name);
    if (found == nullptr) {
        const std::string what = std::string("no ") + W::staticMetaObject.className() +
                                 " named \"" + name.toStdString() + "\" in " +
                                 root.objectName().toStdString();
        ADD_FAILURE() << what;
        throw MissingControl(what);
    }
    return found;
}
template <class W>
W* Child(const QObject& root, const char* name) {
    return Child<W>(root, QString::fromLatin1(name));
}

}  // namespace zimu::app::test
