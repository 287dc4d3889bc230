#pragma once

#include <QString>

namespace zimu {
class Operator;
class ProgramFolder;
}  // namespace zimu

namespace zimu::app {

// A caption text kept in "savefiles" (fileName: settings/file_names.h); a text far
// longer than any caption that can be sent is cut (kMaxLoadedCaptionCharacters),
// which is said to the operator once.
QString LoadCaptionText(const ProgramFolder& folder, Operator& op, const QString& fileName);

}  // namespace zimu::app
