#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

#include "captions/caption_send.h"
#include "captions/mode_texts.h"
#include "cli/command.h"
#include "protocol/targets.h"

namespace zimu::cli {

// A caption as the editor holds it: the words joined by blanks, normalised as the
// window's editor gives its text (NormaliseCaptionText: line breaks CR LF).
QString CaptionFromWords(const QStringList& words);

// The caption of `scroll` and `static`: TEXT, or the file of --file PATH (UTF-8, or
// GBK when it is not valid UTF-8); exactly one of the two.
struct CaptionText {
    QString text;
    QString error;  // non-empty: bad usage
};
CaptionText ReadCaptionText(const CommandArgs& args);
inline const QString kFileOption = QStringLiteral("--file");

class Session;

// The usage error of `scroll` (scrolling true) or `static` in a send mode of the
// other kind; nothing when the mode fits.
std::optional<QString> WrongSendModeError(int mode, bool scrolling);

// The send mode of `scroll` (scrolling true) or `static`: --mode when given and of
// the command's kind (nothing when of the other kind: wrongSendModeError), else the
// stored mode when it is of the command's kind, else the command's first mode (0 or
// 2), which is said on stderr.
std::optional<int> CaptionSendMode(const Session& session, bool scrolling);

// "all devices", "address 7", "the queue 7, 12, 200".
QString TargetsDescription(const TargetSet& targets);
// ", shown for 30 s", or nothing for no display time.
QString DisplayTimeNote(int seconds);

// One caption send to the session's targets: send runs it; after a send the mode
// texts are saved as the window saves them, and doneLine goes to stdout when every
// checked target confirmed it (the others are named on stderr). Returns the exit status: 1 as well
// when a file could not be saved (its path goes to stderr).
using CaptionSender = std::function<CaptionSendResult(const TargetSet&, ModeTexts&)>;
int SendCaption(Session& session, const CaptionSender& send,
                const std::function<QString(const TargetSet&)>& doneLine);

}  // namespace zimu::cli
