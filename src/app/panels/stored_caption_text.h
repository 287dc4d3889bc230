#pragma once

#include <QString>

namespace zimu {
class Operator;
class ProgramFolder;
}  // namespace zimu

namespace zimu::app {

// A caption text kept in "savefiles" (fileName: settings/file_names.h), cut to the
// longest caption a device can take; a cut is said to the operator once.
QString LoadCaptionText(const ProgramFolder& folder, Operator& op, const QString& fileName);

}  // namespace zimu::app
