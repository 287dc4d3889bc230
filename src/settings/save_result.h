#pragma once

#include <QString>
#include <QStringList>

namespace zimu {

// The files a save could not write; empty when everything was saved.
struct [[nodiscard]] SaveResult {
    QStringList unsavedFiles;

    bool ok() const { return unsavedFiles.isEmpty(); }
    // Notes path when written is false.
    void note(bool written, const QString& path);
    void add(const SaveResult& other) { unsavedFiles += other.unsavedFiles; }
};

// What the operator is told of files that could not be written: "无法保存文件：" and the
// path (native separators); several paths stand one per line below it.
QString UnsavedFilesMessage(const QStringList& paths);
// The title of that message: "错误".
QString UnsavedFilesTitle();

}  // namespace zimu
