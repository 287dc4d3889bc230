#pragma once

#include <QString>

#include "settings/program_folder.h"

namespace zimu {

// The QR content the editor offers at start-up: the first line of
// "savefiles/EWM_NR.TXT" when the operator's site keeps one there, else of the
// "EWM_NR.TXT" shipped with the program (its installed data folder); empty when
// neither exists. A site changes its address by editing a file, not the program.
QString DefaultQrContent(const ProgramFolder& folder);

}  // namespace zimu
