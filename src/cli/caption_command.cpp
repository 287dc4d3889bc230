/*
 * Helpers shared by the `scroll` and `static` commands: reading the caption from words or a file,
 * describing the targets, choosing and checking the send mode, and running a send. SendCaption
 * resolves the targets from the session's address book and passes them, with empty mode texts, to
 * the sender callback, which fills the texts. It saves those texts only after a send, prints the
 * done line only when the send was fully confirmed, and maps both outcomes to one exit status.
 */
#include "cli/caption_command.h"

#include "captions/caption_encoding.h"
#include "cli/console.h"
#include "cli/exit_status.h"
#include "cli/session.h"
#include "cli/target_option.h"
#include "common/gbk.h"
#include "devices/address_book.h"
#include "operator/operator.h"
#include "settings/save_result.h"
#include "settings/settings_files.h"

namespace zimu::cli {

// Joining with single blanks makes `static a b` and `static "a b"` give the same caption.
QString CaptionFromWords(const QStringList& words) {
    return NormaliseCaptionText(words.join(QLatin1Char(' ')));
}

CaptionText ReadCaptionText(const CommandArgs& args) {
    const bool fromFile = args.has(kFileOption);
    // Equal in both bad cases: a file and words both given (true == true), or neither (false ==
    // false).
    if (fromFile == !args.positionals.isEmpty()) {
        return {QString(), QStringLiteral("give the caption as TEXT or as --file PATH")};
    }
    if (!fromFile) {
        return {CaptionFromWords(args.positionals), QString()};
    }
    const QString path = args.value(kFileOption);
    // A missing, non-regular or oversized file gives no bytes, which is reported as bad usage.
    const auto bytes = ReadRegularFile(path, kMaxSettingsFileBytes);
    if (!bytes) {
        return {QString(),
                QStringLiteral("--file %1: not a readable file of at most 1 MiB").arg(path)};
    }
    // The whole file is passed as one word, so no blanks are added, and its line breaks are
    // normalised as typed text is.
    return {CaptionFromWords({DecodeUtf8OrGbk(*bytes)}), QString()};
}

QString TargetsDescription(const TargetSet& targets) {
    switch (targets.choice) {
        case TargetChoice::Broadcast:
            return QStringLiteral("all devices");
        case TargetChoice::OneAddress:
            // value_or(0) keeps the text well formed should OneAddress come without an address.
            return QStringLiteral("address %1").arg(targets.address.value_or(0));
        case TargetChoice::Queue:
            break;
    }
    QStringList addresses;
    // The queue holds addresses as char; the cast through unsigned char prints 200 as 200, not
    // -56.
    for (const char address : targets.queue) {
        addresses << QString::number(static_cast<unsigned char>(address));
    }
    return QStringLiteral("the queue %1").arg(addresses.join(QStringLiteral(", ")));
}

std::optional<QString> WrongSendModeError(int mode, bool scrolling) {
    if (scrolling ? IsScrollMode(mode) : IsStaticMode(mode)) {
        return std::nullopt;
    }
    // The message names first and first + 1 as the command's two modes: 0 and 1 for scroll, 2 and
    // 3 for static.
    const int first = scrolling ? 0 : 2;
    // E.g. `static` in mode 0: "static sends in send mode 2 (…) or 3 (…), the send mode is 0: give
    // --mode 2 or --mode 3 (scrolling captions: `scroll`)".
    return QStringLiteral(
               "%1 sends in send mode %2 (%3) or %4 (%5), the send mode is %6: give "
               "--mode %2 or --mode %4 (%7 captions: `%8`)")
        .arg(scrolling ? QStringLiteral("scroll") : QStringLiteral("static"))
        .arg(first)
        .arg(CaptionModeName(first))
        .arg(first + 1)
        .arg(CaptionModeName(first + 1))
        .arg(mode)
        .arg(scrolling ? QStringLiteral("static") : QStringLiteral("scrolling"))
        .arg(scrolling ? QStringLiteral("static") : QStringLiteral("scroll"));
}

std::optional<int> CaptionSendMode(const Session& session, bool scrolling) {
    const auto fits = [&](int mode) { return scrolling ? IsScrollMode(mode) : IsStaticMode(mode); };
    if (const std::optional<int> given = session.options().sendMode) {
        // An explicit --mode of the wrong kind gives nothing, and the caller reports it; there is
        // no fallback for a given mode.
        return fits(*given) ? given : std::nullopt;
    }
    const int stored = session.sendMode();
    if (fits(stored)) {
        return stored;
    }
    // A stored mode of the other kind does not fail the command: the first mode is used and stderr
    // says so.
    const int first = scrolling ? 0 : 2;
    PrintErr(QStringLiteral("zimu-cli: the stored send mode is %1; %2 sends in mode %3 (%4), "
                            "--mode %5 chooses the other")
                 .arg(stored)
                 .arg(scrolling ? QStringLiteral("scroll") : QStringLiteral("static"))
                 .arg(first)
                 .arg(CaptionModeName(first))
                 .arg(first + 1));
    return first;
}

QString DisplayTimeNote(int seconds) {
    return seconds > 0 ? QStringLiteral(", shown for %1 s").arg(seconds) : QString();
}

int SendCaption(Session& session, const CaptionSender& send,
                const std::function<QString(const TargetSet&)>& doneLine) {
    // The address book is loaded from the session's folder for SessionTargets to resolve the
    // targets.
    const TargetSet targets = SessionTargets(session, AddressBook::load(session.folder()));
    ModeTexts texts;
    // texts starts empty and is filled by the sender; it is saved only when result.sent holds, so
    // a refusal leaves the saved texts alone.
    const CaptionSendResult result = send(targets, texts);
    SaveResult saved{result.unsavedFiles};
    if (result.sent) {
        saved.add(SaveModeTexts(session.folder(), texts));
    }
    // A send some targets did not confirm is no result: the terminal operator has
    // said which ("not confirmed by devices 3, 7") on stderr.
    if (result.sent && result.failedAddresses.isEmpty() && result.status.done()) {
        // The done line needs all three conditions: sent, no failed addresses, and a done status.
        PrintOut(doneLine(targets));
    }
    // The status comes from the send alone; only an unsaved file below can change it.
    const int status = ExitStatusFor(result.status);
    if (saved.ok()) {
        return status;
    }
    // The caption went out, but what it should leave behind did not: a failure.
    saved.unsavedFiles.removeDuplicates();
    session.op().message(UnsavedFilesMessage(saved.unsavedFiles), UnsavedFilesTitle(),
                         Operator::Icon::Error);
    // An unsaved file turns an OK exit into the device-failure status; an existing failure status
    // is kept.
    return status == kExitOk ? kExitDeviceFailure : status;
}

}  // namespace zimu::cli
