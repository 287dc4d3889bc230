#pragma once

#include <QString>

namespace zimu {

// An exclusive flock(2) on a lock file, held for the object's lifetime, so that
// a read-modify-write of a shared file by several processes cannot lose changes.
// When the lock file cannot be created the holder goes on unlocked (the write
// that follows will report the folder's fault).
class FileLock {
  public:
    explicit FileLock(const QString& lockFilePath);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool locked() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

}  // namespace zimu
