#pragma once

#include <QString>

#include "cli/options/global_options.h"
#include "protocol/targets.h"

namespace zimu {
class AddressBook;
}

namespace zimu::cli {

class Session;

// The targets of a targeted command: --target when given, else the stored choice
// ("Gb_Dl_Dz.TXT") with the address box at its start-up value "0". The queue is
// the book's checked rows. The verify option follows the choice; nothing is stored.
// Resolving them notes the address in the session's lastResolved().
TargetSet SessionTargets(Session& session, const AddressBook& book);

}  // namespace zimu::cli
