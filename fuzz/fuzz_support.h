#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// What the fuzz targets share: the input as bytes, and a scratch program folder for
// the readers that take a file.
namespace zimu::fuzz {

// The input as a QByteArray (a deep copy: readers may keep it).
QByteArray InputBytes(const std::uint8_t* data, std::size_t size);

// A fresh program folder for this process, emptied before each input, so a reader
// sees exactly the file the input makes.
class ScratchFolder {
  public:
    static ScratchFolder& instance();
    // Empties the folder (savefiles/ is made again) and returns its path.
    QString reset();
    // Writes bytes to the relative path below the folder, making folders.
    QString write(const QString& relative, const QByteArray& bytes);
    QString root() const { return root_; }

  private:
    ScratchFolder();
    QString root_;
};

// Qt's offscreen platform, for the targets that need a QGuiApplication (fonts).
void UseOffscreenPlatform();

}  // namespace zimu::fuzz
