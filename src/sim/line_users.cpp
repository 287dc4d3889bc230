/*
 * Tells whether another process holds a device open by scanning /proc. For each numeric entry
 * other than this process, every link in its fd folder is read and compared with the device path
 * in the file system's encoding, and the first match ends both scans.
 */
#include "sim/line_users.h"

#include <QFile>

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace zimu::sim {

namespace {

bool IsProcessId(const char* name) {
    // An empty name, or any name with a non-digit such as self, is not a process.
    if (*name == '\0') {
        return false;
    }
    for (const char* c = name; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') {
            return false;
        }
    }
    return true;
}

bool ProcessHasOpen(const std::string& fdFolder, const QByteArray& target) {
    DIR* fds = ::opendir(fdFolder.c_str());
    // A process whose descriptors cannot be listed counts as not holding the line.
    if (fds == nullptr) {
        return false;
    }
    bool found = false;
    char link[4096];
    while (const dirent* entry = ::readdir(fds)) {
        const std::string path = fdFolder + '/' + entry->d_name;
        // readlink adds no terminating zero, so only length bytes are compared; entries such as .
        // and .. fail and are passed over.
        const ssize_t length = ::readlink(path.c_str(), link, sizeof link);
        if (length > 0 && QByteArray(link, length) == target) {
            found = true;
            break;
        }
    }
    ::closedir(fds);
    return found;
}

}  // namespace

bool AnotherProcessHasOpen(const QString& devicePath) {
    const QByteArray target = QFile::encodeName(devicePath);
    DIR* processes = ::opendir("/proc");
    if (processes == nullptr) {
        return true;  // nothing can be seen: leave the line to whoever may hold it
    }
    const std::string self = std::to_string(::getpid());
    bool found = false;
    while (const dirent* entry = ::readdir(processes)) {
        // Skipping this process keeps its own open line from counting.
        if (!IsProcessId(entry->d_name) || self == entry->d_name) {
            continue;
        }
        if (ProcessHasOpen(std::string("/proc/") + entry->d_name + "/fd", target)) {
            found = true;
            break;
        }
    }
    ::closedir(processes);
    return found;
}

}  // namespace zimu::sim
