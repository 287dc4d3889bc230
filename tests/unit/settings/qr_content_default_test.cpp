/*
 * Checks the order in which DefaultQrContent looks for its text: the site's file in savefiles
 * first, then the shipped file found through XDG_DATA_DIRS, else an empty string. Only the first
 * line is returned, without its line end.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "settings/qr_content_default.h"

namespace zimu {
namespace {

// Makes the parent folders first; the file is closed and flushed when it goes out of scope.
void Put(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The site's own file first, then the one shipped with the program, else nothing.
TEST(DefaultQrContent, SiteFileThenShippedFile) {
    QTemporaryDir site;
    QTemporaryDir share;
    const QByteArray saved = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS", QFile::encodeName(share.path()));
    const ProgramFolder folder(site.path());

    const QString none = DefaultQrContent(folder);
    Put(share.path() + QStringLiteral("/zimu/EWM_NR.TXT"), "https://shipped.example/\r\n");
    const QString shipped = DefaultQrContent(folder);
    // The site file is spelled in lower case while the shipped one is in capitals; both are found.
    Put(site.path() + QStringLiteral("/savefiles/ewm_nr.txt"),
        "http://site.example/a?b=1\r\nsecond");
    const QString own = DefaultQrContent(folder);
    qputenv("XDG_DATA_DIRS", saved);

    EXPECT_EQ(none, QString());
    EXPECT_EQ(shipped, QStringLiteral("https://shipped.example/"));
    EXPECT_EQ(own, QStringLiteral("http://site.example/a?b=1"));
}

}  // namespace
}  // namespace zimu
