/*
 * Decides where the program folder lives and resolves names under it without regard to letter
 * case. ProgramFolderFromEnvironment gathers the command-line option, environment variables and
 * executable folder into ProgramFolderCandidates, and ChooseProgramFolder takes the first usable
 * one. ProgramFolder maps relative names onto existing entries component by component through
 * ResolveBelow and FindNoCase, and helpFile widens that search to InstalledDataFolders.
 */
#include "settings/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <unistd.h>

#include <algorithm>

#include <utility>

#include "settings/file_names.h"

namespace zimu {

bool IsSystemProgramsFolder(const QString& dir) {
    const QString clean = QDir::cleanPath(dir);
    static const QStringList kSystemFolders = {
        QStringLiteral("/usr/bin"),       QStringLiteral("/usr/sbin"),
        QStringLiteral("/usr/local/bin"), QStringLiteral("/usr/local/sbin"),
        QStringLiteral("/usr/games"),
    };
    // /bin and /sbin must match exactly; the other folders match as suffixes, so
    // "/opt/pkg/usr/bin/" (cleaned to "/opt/pkg/usr/bin") counts as a system folder.
    if (clean == u"/bin" || clean == u"/sbin") {
        return true;
    }
    return std::any_of(kSystemFolders.begin(), kSystemFolders.end(),
                       [&clean](const QString& folder) { return clean.endsWith(folder); });
}

QString ChooseProgramFolder(const ProgramFolderCandidates& c) {
    // Order of preference: option, $ZIMU_HOME, writable non-system executable folder, absolute
    // $XDG_DATA_HOME plus "zimu", then $HOME/.local/share/zimu; an empty value passes to the next.
    if (!c.dataDirOption.isEmpty()) {
        return c.dataDirOption;
    }
    if (!c.zimuHome.isEmpty()) {
        return c.zimuHome;
    }
    // An installed program (/usr/bin, also below an unpacked root) never writes beside
    // itself: root may write there, but settings do not belong among the programs.
    if (!c.executableDir.isEmpty() && c.executableDirWritable &&
        !IsSystemProgramsFolder(c.executableDir)) {
        return c.executableDir;
    }
    // A relative $XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (!c.xdgDataHome.isEmpty() && QDir::isAbsolutePath(c.xdgDataHome)) {
        return QDir(c.xdgDataHome).filePath(QStringLiteral("zimu"));
    }
    return QDir(c.home).filePath(QStringLiteral(".local/share/zimu"));
}

namespace {

QString ExecutableDir() {
    // applicationDirPath needs an application object; without one the folder comes from the
    // /proc/self/exe link, and is empty when that link is missing.
    if (QCoreApplication::instance() != nullptr) {
        return QCoreApplication::applicationDirPath();
    }
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    return self.exists() ? QFileInfo(self.symLinkTarget()).absolutePath() : QString();
}

}  // namespace

QString ProgramFolderFromEnvironment(const QString& dataDirOption) {
    ProgramFolderCandidates c;
    c.dataDirOption = dataDirOption;
    c.zimuHome = qEnvironmentVariable("ZIMU_HOME");
    c.executableDir = ExecutableDir();
    c.executableDirWritable =
        !c.executableDir.isEmpty() && ::access(QFile::encodeName(c.executableDir), W_OK) == 0;
    c.xdgDataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // An unset $HOME falls back to QDir::homePath.
    c.home = qEnvironmentVariable("HOME", QDir::homePath());
    return ChooseProgramFolder(c);
}

std::optional<QString> MakeProgramFolder(const QString& root) {
    const QFileInfo folder(root);
    // isDir follows links, so a link to a folder is accepted as the folder.
    if (folder.isDir()) {
        return std::nullopt;
    }
    // A file, or a dangling link (which exists() does not see), stands where the folder should be.
    if (folder.exists() || folder.isSymLink()) {
        return QStringLiteral("%1 is not a folder").arg(root);
    }
    if (!QDir().mkpath(root)) {
        return QStringLiteral("cannot create the folder %1").arg(root);
    }
    return std::nullopt;
}

QString FindNoCase(const QString& dir, const QString& name) {
    const QString exact = QDir(dir).filePath(name);
    // An exact match is taken without listing the folder.
    if (QFileInfo::exists(exact)) {
        return exact;
    }
    // Sorted so that the choice among several twins is always the same one.
    const QStringList entries = QDir(dir).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    // The first case-insensitive match in name order wins; with none, the exact path is returned
    // even though nothing is there.
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) {
            return QDir(dir).filePath(entry);
        }
    }
    return exact;
}

namespace {

QString ResolveBelow(const QString& root, const QString& relative) {
    QString current = root;
    // Empty components are dropped, so "a//b" and "/a/b" both resolve as "a/b" under root; once a
    // component is missing, later ones are searched in a folder that does not exist and keep their
    // spelling.
    const QStringList parts = relative.split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        current = FindNoCase(current, part);
    }
    return current;
}

}  // namespace

ProgramFolder::ProgramFolder(QString root) : root_(std::move(root)) {}

QString ProgramFolder::savefilesDir() const {
    return path(files::kSavefilesFolder);
}

bool ProgramFolder::ensureSavefiles() const {
    const QString dir = savefilesDir();
    return QFileInfo(dir).isDir() || QDir().mkpath(dir);
}

QString ProgramFolder::path(const QString& relative) const {
    QString normalized = relative;
    // Backslashes count as separators: "help\\a.txt" resolves like "help/a.txt".
    normalized.replace(u'\\', u'/');
    return ResolveBelow(root_, normalized);
}

QString ProgramFolder::savefile(const QString& fileName) const {
    return FindNoCase(savefilesDir(), fileName);
}

QStringList InstalledDataFolders() {
    QStringList folders;
    // Beside the program: an unpacked or relocated install, and the build tree.
    const QString exeDir = ExecutableDir();
    if (!exeDir.isEmpty()) {
        // The path is cleaned, so ".." is removed: "/opt/zimu/bin" gives "/opt/zimu/share/zimu".
        folders << QDir::cleanPath(exeDir + QStringLiteral("/../share/zimu"));
    }
    folders << QStringLiteral(ZIMU_INSTALLED_DATA_DIR);
    const QString xdgDirs = qEnvironmentVariable("XDG_DATA_DIRS");
    for (const QString& dir : xdgDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        // Relative entries of $XDG_DATA_DIRS are skipped.
        if (QDir::isAbsolutePath(dir)) {
            folders << QDir(dir).filePath(QStringLiteral("zimu"));
        }
    }
    // Duplicates are dropped keeping the first occurrence, so the search order stays the same.
    folders.removeDuplicates();
    return folders;
}

QString ProgramFolder::helpFile(const QString& fileName) const {
    // The program folder is searched before every installed folder.
    const QStringList roots = QStringList{root_} + InstalledDataFolders();
    for (const QString& root : roots) {
        const QString candidate = ResolveBelow(root, QString(files::kHelpFolder) + u'/' + fileName);
        // Only a regular file counts; a folder of the same name is skipped and the search goes on.
        if (QFileInfo(candidate).isFile()) {
            return candidate;
        }
    }
    return QString();
}

}  // namespace zimu
