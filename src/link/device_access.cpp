/*
 * Inspects a device file's permissions: which group could grant read and write access, and whether
 * this user is denied it now.
 */
#include "link/device_access.h"

#include <QFile>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace zimu {

QString DeviceAccessGroup(const QString& path) {
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0) {
        return QString();
    }
    constexpr mode_t kGroupReadWrite = S_IRGRP | S_IWGRP;
    if ((info.st_mode & kGroupReadWrite) != kGroupReadWrite) {
        return QString();  // joining the group would not help
    }
    // getgrgid_r fails with ERANGE when the group entry does not fit this 16 KiB buffer; then, as
    // when no entry is found, the numeric gid is returned.
    std::vector<char> buffer(16384);
    group entry{};
    group* found = nullptr;
    if (::getgrgid_r(info.st_gid, &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->gr_name != nullptr) {
        return QString::fromLocal8Bit(found->gr_name);
    }
    return QString::number(info.st_gid);
}

bool AccessDenied(const QString& path) {
    if (::access(QFile::encodeName(path).constData(), R_OK | W_OK) == 0) {
        return false;
    }
    // Any other failure, such as ENOENT for a missing path, gives false, so a missing device is
    // not reported as a permission problem.
    return errno == EACCES || errno == EPERM;
}

}  // namespace zimu
