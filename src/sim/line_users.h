#pragma once

#include <QString>

namespace zimu::sim {

// Whether a process other than this one has devicePath open, from the descriptors
// listed under /proc. Processes whose descriptors this user may not read are not
// seen (they are another user's, and could not open this user's line anyway).
bool AnotherProcessHasOpen(const QString& devicePath);

}  // namespace zimu::sim
