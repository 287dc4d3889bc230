#pragma once

namespace zimu {

// Qt warns on stderr when XDG_RUNTIME_DIR is unset (a console login, a service, a
// container) and then uses a folder of its own; the operator can do nothing about
// it, so that one warning is dropped. Every other message passes unchanged.
void QuietRuntimeDirWarning();

}  // namespace zimu
