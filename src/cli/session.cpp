/*
 * Holds what one command run needs: the parsed global options, the program folder found from them,
 * a terminal operator answering from --yes, and a serial link made on demand. Each getter prefers
 * the command-line value, then the stored choice read afresh from the folder on every call, then a
 * fixed default.
 */
#include "cli/session.h"

#include "link/baud_table.h"
#include "link/port_map.h"
#include "link/serial_link.h"
#include "link/serial_port.h"
#include "settings/stored_choices.h"

namespace zimu::cli {

Session::Session(GlobalOptions options)
    : options_(std::move(options)),
      folder_(ProgramFolderFromEnvironment(options_.dataDir)),
      operator_(options_.answerYes) {}

Session::~Session() = default;

PortMap Session::portMap() const {
    return PortMap::load(folder_);
}

int Session::portNumber() const {
    if (options_.portNumber) {
        return *options_.portNumber;
    }
    // Without --port and with no stored number, port 1 is used.
    return StoredChoices(folder_).portNumber().value_or(1);
}

int Session::baudRate() const {
    if (options_.baudRate) {
        return *options_.baudRate;
    }
    const auto index = StoredChoices(folder_).baudIndex();
    // A stored baud index selects an entry of kBaudTable; without one the table's default index
    // does.
    return kBaudTable[index.value_or(kDefaultBaudIndex)];
}

std::optional<int> Session::storedSendMode() const {
    return StoredChoices(folder_).sendMode();
}

int Session::sendMode() const {
    constexpr int kStartUpSendMode = 5;
    // Example: no --mode with a stored 3 gives 3; with neither, 5.
    return options_.sendMode.value_or(storedSendMode().value_or(kStartUpSendMode));
}

SerialLink& Session::link() {
    // Built on the first call and returned by every later one, so the port map, number, device
    // path and baud are read only once per session.
    if (!link_) {
        link_ = std::make_unique<SerialLink>(MakeSerialPort(), operator_);
        link_->setPortMap(portMap());
        link_->setPortNumber(portNumber());
        if (!options_.devicePath.isEmpty()) {
            link_->setDevicePath(options_.devicePath);
        }
        link_->setBaudRate(baudRate());
        link_->setPathInErrorMessages(true);
        // The stored port choice stays as it is: a script's mistake must not change it.
    }
    return *link_;
}

}  // namespace zimu::cli
