/*
 * Implements the `send` command for raw frames. The positional words are joined and parsed as hex,
 * and the optional --reply length and --timeout are range-checked. One Transaction on the
 * session's link then writes the bytes. Without --reply the command waits for the bytes to leave
 * and reports only line errors. With --reply it waits for exactly that many bytes and prints them
 * as hex, or "Err".
 */
#include "cli/command_support.h"
#include "cli/command_table.h"
#include "cli/console.h"
#include "cli/exit_status.h"
#include "cli/options/global_options.h"
#include "cli/session.h"
#include "common/bytes.h"
#include "link/serial_link.h"
#include "link/transaction.h"

namespace zimu::cli {

namespace {

const QString kReply = QStringLiteral("--reply");
const QString kTimeout = QStringLiteral("--timeout");

// Upper bound for --reply, matching the 1-32000 range named in the usage text.
constexpr int kMaxReply = 32000;
constexpr int kDefaultTimeoutMs = 1000;

int RunSend(Session& session, const CommandArgs& args) {
    const Command command = SendCommand();
    // The words are joined with spaces, so "5A5B FF" and "5A 5B FF" parse the same; a malformed or
    // empty result is a usage error.
    const auto bytes = ParseHex(args.positionals.join(QLatin1Char(' ')));
    if (!bytes || bytes->isEmpty()) {
        return BadUsage(command, QStringLiteral("send: HEX must be pairs of hexadecimal digits"));
    }
    int replyLength = 0;
    if (args.has(kReply)) {
        const auto n = ParseDecimal(args.value(kReply));
        if (!n || *n < 1 || *n > kMaxReply) {
            return BadUsage(command, QStringLiteral("send: --reply needs 1 to 32000 bytes"));
        }
        replyLength = static_cast<int>(*n);
    }
    int timeoutMs = kDefaultTimeoutMs;
    // The timeout's range is checked before the check for --reply, so an out-of-range value
    // reports its range even when --reply is missing.
    if (args.has(kTimeout)) {
        const auto ms = ParseDecimal(args.value(kTimeout));
        if (!ms || *ms < 1 || *ms > 3'600'000) {
            return BadUsage(command, QStringLiteral("send: --timeout needs 1 to 3600000 ms"));
        }
        // --reply was parsed above, so 0 here means it was not given.
        if (replyLength == 0) {
            return BadUsage(command, QStringLiteral("send: --timeout goes with --reply"));
        }
        timeoutMs = static_cast<int>(*ms);
    }

    SerialLink& link = session.link();
    Transaction transaction(link);
    if (transaction.send(*bytes) != SerialError::None) {
        return kExitDeviceFailure;  // shown by the link
    }
    if (replyLength == 0) {
        // Everything on the wire before the port closes, however slow the line; no
        // reply confirms it, so a connection the server reset is the only news.
        link.WaitSent();
        transaction.checkLine();
        transaction.close();
        return transaction.ok() ? kExitOk : kExitDeviceFailure;  // shown by the link
    }
    // Hex text for the person reading it; "Err" when the reply did not come.
    const std::optional<QByteArray> reply = transaction.await(replyLength, timeoutMs);
    // The reply is printed whether it came or not, so a script sees "Err" on stdout together with
    // exit status 1.
    PrintOut(reply ? ToHex(*reply) : QStringLiteral("Err"));
    return reply ? kExitOk : kExitDeviceFailure;
}

}  // namespace

Command SendCommand() {
    return {
        .name = QStringLiteral("send"),
        .summary = QStringLiteral("write one raw frame; optionally wait for an N-byte reply"),
        .arguments = OneOrMoreWords(QStringLiteral("HEX")),
        .options = {{kReply, QStringLiteral("N"),
                     QStringLiteral("wait for exactly N bytes (1-32000) and print them as hex,\n"
                                    "or \"Err\" when they do not come (exit status 1)")},
                    {kTimeout, QStringLiteral("MS"),
                     QStringLiteral("time-out after the last received byte (default 1000);\n"
                                    "only with --reply")}},
        .description = QStringLiteral(
            "Opens the port, writes the bytes HEX (\"5A5BFF100102\" or \"5A 5B FF 10 01 02\";\n"
            "several words are joined) in 64-byte pieces and closes the port."),
        .run = RunSend,
    };
}

}  // namespace zimu::cli
