#include "cli/command_support.h"
#include "cli/command_table.h"
#include "cli/console.h"
#include "cli/exit_status.h"
#include "cli/global_options.h"
#include "cli/session.h"
#include "common/bytes.h"
#include "link/serial_link.h"
#include "link/transaction.h"

namespace zimu::cli {

namespace {

constexpr int kMaxReply = 32000;
constexpr int kDefaultTimeoutMs = 1000;

int runSend(Session& session, const CommandArgs& args) {
    const Command command = sendCommand();
    const auto bytes = parseHex(args.positionals.join(QLatin1Char(' ')));
    if (!bytes || bytes->isEmpty()) {
        return badUsage(command, QStringLiteral("send: HEX must be pairs of hexadecimal digits"));
    }
    int replyLength = 0;
    if (args.has(QStringLiteral("--reply"))) {
        const auto n = parseDecimal(args.value(QStringLiteral("--reply")));
        if (!n || *n < 1 || *n > kMaxReply) {
            return badUsage(command, QStringLiteral("send: --reply needs 1 to 32000 bytes"));
        }
        replyLength = static_cast<int>(*n);
    }
    int timeoutMs = kDefaultTimeoutMs;
    if (args.has(QStringLiteral("--timeout"))) {
        const auto ms = parseDecimal(args.value(QStringLiteral("--timeout")));
        if (!ms || *ms < 1 || *ms > 3'600'000) {
            return badUsage(command, QStringLiteral("send: --timeout needs 1 to 3600000 ms"));
        }
        if (replyLength == 0) {
            return badUsage(command, QStringLiteral("send: --timeout goes with --reply"));
        }
        timeoutMs = static_cast<int>(*ms);
    }

    SerialLink& link = session.link();
    Transaction transaction(link);
    if (transaction.send(*bytes) != SerialError::None) {
        return kExitDeviceFailure;  // shown by the link
    }
    if (replyLength == 0) {
        // Everything on the wire before the port closes, however slow the line.
        link.WaitSent();
        return kExitOk;
    }
    // Hex text for the person reading it; "Err" when the reply did not come.
    const std::optional<QByteArray> reply = transaction.await(replyLength, timeoutMs);
    printOut(reply ? toHex(*reply) : QStringLiteral("Err"));
    return reply ? kExitOk : kExitDeviceFailure;
}

}  // namespace

Command sendCommand() {
    Command c;
    c.name = QStringLiteral("send");
    c.usage = QStringLiteral("send HEX [--reply N [--timeout MS]]");
    c.summary = QStringLiteral("write one raw frame; optionally wait for an N-byte reply");
    c.help = QStringLiteral(
        "Opens the port, writes the bytes HEX (\"5A5BFF100102\" or \"5A 5B FF 10 01 02\";\n"
        "several words are joined) in 64-byte pieces and closes the port.\n"
        "  --reply N     wait for exactly N bytes (1-32000) and print them as hex,\n"
        "                or \"Err\" when they do not come (exit status 1)\n"
        "  --timeout MS  time-out after the last received byte (default 1000)");
    c.options = {{QStringLiteral("--reply"), QStringLiteral("N")},
                 {QStringLiteral("--timeout"), QStringLiteral("MS")}};
    c.minPositionals = 1;
    c.maxPositionals = -1;
    c.run = runSend;
    return c;
}

}  // namespace zimu::cli
