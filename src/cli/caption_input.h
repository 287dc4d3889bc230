#pragma once

#include <QString>
#include <QStringList>

#include "captions/caption_send.h"
#include "cli/command.h"
#include "protocol/targets.h"

namespace zimu::cli {

// A caption as the editor holds it: the words joined by blanks, every line break
// (LF, CR LF or CR) a CR LF.
QString captionFromWords(const QStringList& words);

// The caption of `scroll` and `static`: TEXT, or the file of --file PATH (UTF-8, or
// GBK when it is not valid UTF-8); exactly one of the two.
struct CaptionText {
    QString text;
    QString error;  // non-empty: bad usage
};
CaptionText readCaptionText(const CommandArgs& args);
inline const QString kFileOption = QStringLiteral("--file");

// "all devices", "address 7", "the queue 7, 12, 200".
QString targetsDescription(const TargetSet& targets);

// After a send: doneLine and the failed deliveries on stdout; the exit status.
int reportCaptionSend(const CaptionSendResult& result, const QString& doneLine);

}  // namespace zimu::cli
