/*
 * Takes an exclusive flock on a lock file in the constructor and releases it by closing the
 * descriptor in the destructor. Any failure leaves fd_ at -1, so locked() is false and the holder
 * goes on without the lock.
 */
#include "settings/file_lock.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace zimu {

FileLock::FileLock(const QString& lockFilePath) {
    // Never through a link, and only a regular file: a lock must not open a device.
    const QByteArray name = QFile::encodeName(lockFilePath);
    struct stat existing {};
    // A missing file passes this check and is created by the open below.
    if (::lstat(name.constData(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        return;
    }
    const int fd =
        ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        return;
    }
    struct stat opened {};
    // Checked again on the open descriptor, since the entry may have changed between lstat and
    // open.
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        return;
    }
    int result = 0;
    // The wait blocks until the lock is granted and is retried only when a signal interrupted it.
    while ((result = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (result != 0) {
        ::close(fd);
        return;
    }
    fd_ = fd;
}

FileLock::~FileLock() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

}  // namespace zimu
