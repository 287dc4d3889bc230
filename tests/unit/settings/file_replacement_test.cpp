// The file writer never writes through a symbolic link and never takes the place of a
// folder, FIFO, device or socket. Every case is built from scratch entries of its own;
// the only real device is /dev/null, reached through a link and only looked at.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <variant>

#include "settings/file_replacement.h"
#include "settings/settings_files.h"

namespace zimu {
namespace {

// Returns a marker for a file that cannot be opened, so a missing target never equals the expected
// contents, not even empty ones.
QByteArray BytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// lstat describes the entry itself, not what a link points at. EXPECT is used because gtest's
// ASSERT needs a void function; on failure info stays zeroed.
struct stat LinkStatus(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info;
}

class FileReplacementTest : public ::testing::Test {
  public:
    // Used by the cases below to build what stands at the path.
    QString target() const { return root_ + QStringLiteral("/savefiles/EWM.bmp"); }
    // Scratch entries sit beside savefiles, so they never appear in savefiles(), and link targets
    // stay outside the folder being written.
    QString scratch(const QString& name) const { return root_ + QStringLiteral("/") + name; }
    void linkTarget(const QString& to) const {
        ASSERT_EQ(
            ::symlink(QFile::encodeName(to).constData(), QFile::encodeName(target()).constData()),
            0);
    }

  protected:
    void SetUp() override { freshFolder(QStringLiteral("first")); }
    // A program folder of its own for each case.
    void freshFolder(const QString& name) {
        // Each name gives a new root under the same temporary folder, so entries from earlier
        // cases never meet the next case.
        root_ = tmp_.path() + QStringLiteral("/") + name;
        ASSERT_TRUE(QDir().mkpath(root_ + QStringLiteral("/savefiles")));
    }
    // What the folder holds after a write: no temporary file may be left.
    QStringList savefiles() const {
        // Hidden and System make leftover dot-named temporaries, FIFOs, sockets and links show up
        // as well.
        return QDir(root_ + QStringLiteral("/savefiles"))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    }

    QTemporaryDir tmp_;
    QString root_;
};

// What stands at the path before the write, and what must hold afterwards besides the
// write's own result.
struct SpecialCase {
    // make builds what stands at target(). untouched then checks that whatever a link pointed at,
    // or the refused entry itself, is as it was.
    const char* what;
    std::function<void(FileReplacementTest&)> make;
    const char* refusedAs;  // nullptr: the entry is replaced by the new file
    std::function<void(FileReplacementTest&)> untouched;
};

// Four cases are links, each of which must be replaced by a regular file. Three are a FIFO, a
// folder and a socket standing at the path itself, each of which must be refused.
std::vector<SpecialCase> SpecialCases() {
    return {
        {"a link to /dev/null (a device)",
         [](FileReplacementTest& t) { t.linkTarget(QStringLiteral("/dev/null")); }, nullptr,
         [](FileReplacementTest&) {
             // lstat on /dev/null itself shows it is still the same character device.
             const struct stat null = LinkStatus(QStringLiteral("/dev/null"));
             EXPECT_TRUE(S_ISCHR(null.st_mode));
             EXPECT_EQ(null.st_rdev, makedev(1, 3));
         }},
        {"a link to a read-only file",
         [](FileReplacementTest& t) {
             QFile f(t.scratch(QStringLiteral("kept.bmp")));
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("kept bytes");
             f.close();
             // The file is read-only, so writing through the link would fail, or for root would
             // change these bytes. untouched checks both the bytes and the mode.
             ASSERT_EQ(::chmod(QFile::encodeName(f.fileName()).constData(), 0444), 0);
             t.linkTarget(f.fileName());
         },
         nullptr,
         [](FileReplacementTest& t) {
             const QString kept = t.scratch(QStringLiteral("kept.bmp"));
             EXPECT_EQ(BytesOf(kept), QByteArray("kept bytes"));
             // Masking with 07777 keeps only the permission bits and drops the type bits.
             EXPECT_EQ(LinkStatus(kept).st_mode & 07777, 0444u);
         }},
        {"a link to a FIFO",
         [](FileReplacementTest& t) {
             // Opening a FIFO for writing waits for a reader, so following this link would hang
             // the test rather than fail it.
             ASSERT_EQ(
                 ::mkfifo(QFile::encodeName(t.scratch(QStringLiteral("pipe"))).constData(), 0600),
                 0);
             t.linkTarget(t.scratch(QStringLiteral("pipe")));
         },
         nullptr,
         [](FileReplacementTest& t) {
             EXPECT_TRUE(S_ISFIFO(LinkStatus(t.scratch(QStringLiteral("pipe"))).st_mode));
         }},
        {"a link that points nowhere",
         [](FileReplacementTest& t) { t.linkTarget(t.scratch(QStringLiteral("gone/EWM.bmp"))); },
         nullptr,
         [](FileReplacementTest& t) {
             EXPECT_FALSE(QFileInfo::exists(t.scratch(QStringLiteral("gone"))));
         }},
        {"a FIFO",
         [](FileReplacementTest& t) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(t.target()).constData(), 0600), 0);
         },
         "a FIFO",
         [](FileReplacementTest& t) { EXPECT_TRUE(S_ISFIFO(LinkStatus(t.target()).st_mode)); }},
        {"a folder",
         [](FileReplacementTest& t) {
             // The inside entry lets untouched confirm that the folder kept its contents.
             ASSERT_TRUE(QDir().mkpath(t.target() + QStringLiteral("/inside")));
         },
         "a folder",
         [](FileReplacementTest& t) {
             EXPECT_TRUE(QFileInfo(t.target() + QStringLiteral("/inside")).isDir());
         }},
        {"a socket",
         [](FileReplacementTest& t) {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             ASSERT_GE(fd, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             const QByteArray name = QFile::encodeName(t.target());
             // The check is strictly less, so the zeroed address keeps a closing NUL after the
             // copied name.
             ASSERT_LT(name.size(), static_cast<qsizetype>(sizeof address.sun_path));
             std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
             // Binding creates the socket entry on disk, and the entry stays after the descriptor
             // is closed.
             ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
             ::close(fd);
         },
         "a socket",
         [](FileReplacementTest& t) { EXPECT_TRUE(S_ISSOCK(LinkStatus(t.target()).st_mode)); }},
    };
}

TEST_F(FileReplacementTest, SpecialEntriesAreReplacedAsLinksOrRefusedWithTheirPath) {
    // A counter names a fresh folder for each case.
    int folder = 0;
    for (const SpecialCase& c : SpecialCases()) {
        SCOPED_TRACE(c.what);
        freshFolder(QString::number(++folder));
        c.make(*this);
        const std::optional<QString> problem = ReplaceFile(target(), "BM new");
        if (c.refusedAs == nullptr) {
            EXPECT_EQ(problem, std::nullopt);
            // lstat is used, so a link left in place would fail S_ISREG.
            const struct stat now = LinkStatus(target());
            EXPECT_TRUE(S_ISREG(now.st_mode));
            EXPECT_EQ(BytesOf(target()), QByteArray("BM new"));
        } else {
            EXPECT_EQ(problem, target() + QStringLiteral(" is ") + QLatin1String(c.refusedAs) +
                                   QStringLiteral(", not a file: it is not replaced"));
            EXPECT_EQ(UnreplaceableKind(target()), QLatin1String(c.refusedAs));
        }
        c.untouched(*this);
        // Only EWM.bmp remains: no temporary file is left, and no second entry stands beside a
        // refused one.
        EXPECT_EQ(savefiles(), QStringList{QStringLiteral("EWM.bmp")});
    }
}

// The program's own writer (case twins, a yes or no for the caller's message) and the
// stream a log is written to follow the same rules.
TEST_F(FileReplacementTest, TheSettingsWriterAndTheLogStreamFollowTheSameRules) {
    int folder = 0;
    for (const SpecialCase& c : SpecialCases()) {
        SCOPED_TRACE(c.what);
        // Each case runs twice, once through the stream and once through the settings writer, each
        // time in its own folder.
        for (const bool asStream : {false, true}) {
            freshFolder(QString::number(++folder));
            c.make(*this);
            bool written = false;
            if (asStream) {
                const std::variant<int, QString> opened = CreateFileForWriting(target());
                if (const int* fd = std::get_if<int>(&opened)) {
                    // Success means all four bytes went to the new regular file.
                    written = ::write(*fd, "log\n", 4) == 4;
                    ::close(*fd);
                } else {
                    EXPECT_TRUE(
                        std::get<QString>(opened).startsWith(target() + QStringLiteral(" is ")));
                }
            } else {
                // Given ewm.BMP, the writer must find its case twin EWM.bmp, which the
                // single-entry check afterwards confirms.
                written =
                    WriteFileAtomically(root_ + QStringLiteral("/savefiles/ewm.BMP"), "BM new");
            }
            // Both writers must succeed exactly where ReplaceFile did, and fail where it refused.
            EXPECT_EQ(written, c.refusedAs == nullptr) << (asStream ? "stream" : "settings");
            if (written) {
                EXPECT_TRUE(S_ISREG(LinkStatus(target()).st_mode));
                EXPECT_EQ(BytesOf(target()), asStream ? QByteArray("log\n") : QByteArray("BM new"));
            }
            c.untouched(*this);
            EXPECT_EQ(savefiles(), QStringList{QStringLiteral("EWM.bmp")});
        }
    }
}

TEST_F(FileReplacementTest, ARegularFileIsReplacedWithItsPermissionsAndALogIsEmptied) {
    QFile f(target());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The old contents are longer, so any leftover tail would show in the bytes read back.
    f.write("old bytes, longer than the new");
    f.close();
    ASSERT_EQ(::chmod(QFile::encodeName(target()).constData(), 0640), 0);
    // The inode taken before the write lets the test tell a rename from a rewrite in place.
    const ino_t before = LinkStatus(target()).st_ino;
    EXPECT_EQ(ReplaceFile(target(), "BM new"), std::nullopt);
    EXPECT_EQ(BytesOf(target()), QByteArray("BM new"));
    EXPECT_EQ(LinkStatus(target()).st_mode & 07777, 0640u);
    EXPECT_NE(LinkStatus(target()).st_ino, before);  // a new file renamed into place

    // On the regular file now at the path, opening for a stream gives a descriptor and empties the
    // file.
    const std::variant<int, QString> opened = CreateFileForWriting(target());
    ASSERT_TRUE(std::holds_alternative<int>(opened));
    ::close(std::get<int>(opened));
    EXPECT_EQ(BytesOf(target()), QByteArray());
    EXPECT_EQ(UnreplaceableKind(target()), std::nullopt);
    // Neither a regular file nor a missing path counts as unreplaceable.
    EXPECT_EQ(UnreplaceableKind(scratch(QStringLiteral("missing"))), std::nullopt);
}

}  // namespace
}  // namespace zimu
