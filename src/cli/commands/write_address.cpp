#include "cli/command_support.h"
#include "cli/command_table.h"
#include "cli/exit_status.h"
#include "cli/global_options.h"
#include "cli/session.h"
#include "protocol/device_setup.h"

namespace zimu::cli {

namespace {

constexpr int kMaxAddress = 254;

// The write-address box's field check: its two messages, title "错误".
std::optional<int> checkAddress(Operator& op, const QString& text) {
    const auto value = parseDecimal(text);
    if (value && *value > kMaxAddress) {
        op.message(QStringLiteral("数值不能大于254"), QStringLiteral("错误"),
                   Operator::Icon::Error);
        return std::nullopt;
    }
    if (!value || *value < 0) {
        op.message(QStringLiteral("数值必须为0-254的十进制数"), QStringLiteral("错误"),
                   Operator::Icon::Error);
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

int runWriteAddress(Session& session, const CommandArgs& args) {
    const auto address = checkAddress(session.op(), args.positionals.first());
    if (!address) {
        return kExitBadUsage;
    }
    return WriteDeviceAddress(session.link(), session.op(), *address) ? kExitOk
                                                                      : notDoneStatus(session);
}

}  // namespace

Command writeAddressCommand() {
    Command c;
    c.name = QStringLiteral("write-address");
    c.usage = QStringLiteral("write-address ADDR");
    c.summary = QStringLiteral("give the connected device the address ADDR (0-254)");
    c.help = QStringLiteral(
        "Writes the address ADDR (decimal 0-254) to the device on the line. Only one\n"
        "device may be connected: the program asks so first (give --yes). The device\n"
        "does not answer this command.");
    c.minPositionals = 1;
    c.maxPositionals = 1;
    c.run = runWriteAddress;
    return c;
}

}  // namespace zimu::cli
