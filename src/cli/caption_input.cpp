/*
 * Lower-case forms of the caption-command helpers: building the caption from words with CR LF line
 * breaks, reading it from TEXT or --file, describing the targets, and reporting a send.
 * reportCaptionSend prints the done line and the failed addresses on stdout and returns the exit
 * status of the send's result.
 */
#include "cli/caption_input.h"

#include "cli/console.h"
#include "cli/exit_status.h"
#include "common/gbk.h"
#include "settings/settings_files.h"

namespace zimu::cli {

QString captionFromWords(const QStringList& words) {
    QString text = words.join(QLatin1Char(' '));
    // The order matters: CR LF becomes LF first so it is not doubled, then a lone CR becomes LF,
    // then every LF becomes CR LF; "a\rb\r\nc" gives "a\r\nb\r\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

CaptionText readCaptionText(const CommandArgs& args) {
    const bool fromFile = args.has(kFileOption);
    // Equal in both bad cases: both a file and words, or neither.
    if (fromFile == !args.positionals.isEmpty()) {
        return {QString(), QStringLiteral("give the caption as TEXT or as --file PATH")};
    }
    if (!fromFile) {
        return {captionFromWords(args.positionals), QString()};
    }
    const QString path = args.value(kFileOption);
    const auto bytes = readRegularFile(path, kMaxSettingsFileBytes);
    if (!bytes) {
        return {QString(),
                QStringLiteral("--file %1: not a readable file of at most 1 MiB").arg(path)};
    }
    // The decoded file is one word, so only its line breaks change.
    return {captionFromWords({decodeUtf8OrGbk(*bytes)}), QString()};
}

QString targetsDescription(const TargetSet& targets) {
    switch (targets.choice) {
        case TargetChoice::Broadcast:
            return QStringLiteral("all devices");
        case TargetChoice::OneAddress:
            return QStringLiteral("address %1").arg(targets.address.value_or(0));
        case TargetChoice::Queue:
            break;
    }
    QStringList addresses;
    // The cast through unsigned char prints addresses above 127 as positive numbers.
    for (const char address : targets.queue) {
        addresses << QString::number(static_cast<unsigned char>(address));
    }
    return QStringLiteral("the queue %1").arg(addresses.join(QStringLiteral(", ")));
}

int reportCaptionSend(const CaptionSendResult& result, const QString& doneLine) {
    // The done line is printed whenever the caption was sent, before any failed addresses.
    if (result.sent) {
        printOut(doneLine);
    }
    if (!result.failedAddresses.isEmpty()) {
        printOut(result.failedAddresses);
    }
    return exitStatusFor(result.status);
}

}  // namespace zimu::cli
