#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace zimu {

// Where the program folder is, in order of preference. Pure, so it can be tested
// with any environment.
struct ProgramFolderCandidates {
    QString dataDirOption;  // --data-dir DIR
    QString zimuHome;       // $ZIMU_HOME
    QString executableDir;  // folder of the running program
    bool executableDirWritable = false;
    QString xdgDataHome;  // $XDG_DATA_HOME
    QString home;         // $HOME
};
// The executable's folder is used only when it is writable and no system folder of
// programs (IsSystemProgramsFolder).
QString ChooseProgramFolder(const ProgramFolderCandidates& candidates);

// /bin, /sbin, or a folder ending in /usr/bin, /usr/sbin, /usr/local/bin,
// /usr/local/sbin or /usr/games (also inside an unpacked root such as a package's).
bool IsSystemProgramsFolder(const QString& dir);

// The same choice read from this process: its environment and its executable.
QString ProgramFolderFromEnvironment(const QString& dataDirOption);

// Makes sure the chosen program folder exists: a missing folder is created with its
// parents (zimu, zimu-cli and zimu-sim follow this one rule for --data-dir). The
// reason, naming root, when it cannot be a folder: a file stands there, or it cannot
// be created.
std::optional<QString> MakeProgramFolder(const QString& root);

// Where the texts shipped with the program lie when the program folder has none:
// "../share/zimu" beside the executable (the build tree, a relocated install), the
// configured install prefix, then "zimu" under each folder of $XDG_DATA_DIRS.
QStringList InstalledDataFolders();

// The folder where "data.txt", "help", "savefiles", "EWM.bmp" and "Mypic" live.
// Every name below it is matched without regard to letter case: an existing file
// of any case is the one read and the one replaced.
class ProgramFolder {
  public:
    explicit ProgramFolder(QString root);

    const QString& root() const { return root_; }

    // root/savefiles; ensureSavefiles() creates it when missing.
    QString savefilesDir() const;
    [[nodiscard]] bool ensureSavefiles() const;

    // root/relative, with every component resolved case-insensitively against
    // what exists; components that do not exist keep the given spelling.
    QString path(const QString& relative) const;

    // "savefiles/" + fileName, resolved the same way ("Gb_Dl_Dz.txt" finds "GB_DL_DZ.TXT").
    QString savefile(const QString& fileName) const;

    // The help text of that name: the program folder's "help" first, then the
    // help folder installed with the program (installedDataFolders). Empty when neither has it.
    QString helpFile(const QString& fileName) const;

  private:
    QString root_;
};

// dir/name when no entry of dir matches name case-insensitively, else the
// existing entry's path.
QString FindNoCase(const QString& dir, const QString& name);

}  // namespace zimu
