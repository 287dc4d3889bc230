#pragma once

#include <memory>
#include <optional>

#include "cli/options/global_options.h"
#include "cli/terminal_operator.h"
#include "link/serial_error.h"
#include "protocol/targets.h"
#include "settings/program_folder.h"

namespace zimu {
class PortMap;
class SerialLink;
}  // namespace zimu

namespace zimu::cli {

// What a command works with: the program folder, the operator on the terminal and
// the serial link set up from the global options or the stored choices. The link
// is made on first use, so commands that need no port touch nothing.
class Session {
  public:
    explicit Session(GlobalOptions options);
    ~Session();

    const GlobalOptions& options() const { return options_; }
    const ProgramFolder& folder() const { return folder_; }
    TerminalOperator& op() { return operator_; }
    const TerminalOperator& op() const { return operator_; }

    SerialLink& link();
    PortMap portMap() const;

    // The port the link uses: --port, else "COM.TXT" (COM1 when it is missing or unreadable).
    int portNumber() const;
    // The line speed: --baud, else the rate of "BTL.TXT", else 115200.
    int baudRate() const;
    // The send mode the window closed with ("end_fs_mode.txt"), if one is stored.
    std::optional<int> storedSendMode() const;
    // The send mode in effect: --mode, else the stored one, else 5 ("静止开机图文",
    // where the window's start-up leaves it).
    int sendMode() const;

    // The address the session's last successful target resolution went to (0 before
    // any): the keypad's style frame goes there.
    LastResolvedAddress& lastResolved() { return lastResolved_; }

    // The command read the targets (--target or the stored choice): noted by
    // sessionTargets and the read-backs' address, so that a --target no command
    // read is said to be unused.
    void noteTargetsRead() const { targetsRead_ = true; }
    bool targetsRead() const { return targetsRead_; }
    // The link when this run used it, else nullptr.
    const SerialLink* usedLink() const { return link_.get(); }

  private:
    GlobalOptions options_;
    ProgramFolder folder_;
    TerminalOperator operator_;
    std::unique_ptr<SerialLink> link_;
    LastResolvedAddress lastResolved_;
    mutable bool targetsRead_ = false;
};

}  // namespace zimu::cli
