#pragma once

#include <QString>

namespace zimu {

// The group whose members may read and write the device at path (its group has
// read and write permission), by name ("dialout"), or its number when the name is
// unknown. Empty when the file cannot be read or its group may not use it.
QString DeviceAccessGroup(const QString& path);

// True when this user may not read and write path (access(2) says EACCES or EPERM);
// false when it may, and when the path is missing.
bool AccessDenied(const QString& path);

}  // namespace zimu
