#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "fields/field_check.h"
#include "operations/operation_result.h"
#include "protocol/targets.h"

namespace zimu {

class Operator;
class SerialLink;
class Transaction;

// How a caption send ended, for the window or zimu-cli to show.
struct [[nodiscard]] CaptionSendResult {
    // Done: sent, and every checked target confirmed it. Refused: a check or the
    // targets stopped it before anything was sent (the message is the box shown,
    // empty when the target resolution showed its own). Port failed: the port or
    // a write failed (the link showed why). No answer: the delivery check found
    // targets that did not confirm (failedAddresses). The message of a send is
    // "操作完成".
    OperationResult status = OperationResult::refused(QString());
    // The caption went out whole.
    bool sent = false;
    // The delivery check's failed addresses ("12," and "12, ").
    QString failedAddresses;
    // The display time the devices were told, for the countdown in "秒后自动关闭";
    // 0 when none was sent.
    int countdownSeconds = 0;
    // Files the send rewrites that could not be written (the caption was sent all
    // the same); the caller shows them.
    QStringList unsavedFiles;
};

// Texts of the caption sends.
QString PortClosedMessage();     // "串口关闭，先选择串口", title "错误"
QString CaptionSendingNotice();  // "正在发送 …"
QString CaptionSentNotice();     // "操作完成", 2000 ms
inline constexpr int kCaptionSentNoticeMs = 2000;

// The port list stands at "关闭" (and no device path replaces it): the refusal
// to show, title "错误", error icon.
std::optional<Refusal> CheckPortChosen(const SerialLink& link);

// A caption of captionBytes encoded bytes whose frame announces at most maxBytes
// (kMaxStaticCaptionBytes, ...): nothing, or the refusal (error icon, no title)
// naming both numbers. Checked before anything is sent.
std::optional<Refusal> CheckCaptionFitsFrame(qsizetype captionBytes, qsizetype maxBytes);
// "字幕编码后共有N字节，超出一次最多能发送的M字节，请减少输入的字符或空行"
QString CaptionBeyondFrameMessage(qsizetype captionBytes, qsizetype maxBytes);

// The first checks of every caption send, in this order: the port chosen, then a
// caption present ("输入信息不能为空"); the window runs them before it reads the
// display time. text: normalised (NormaliseCaptionText).
std::optional<Refusal> CheckCaptionSendStart(const SerialLink& link, const QString& text);

// A refusal shown through op (the notice box hidden first) as the result it ends in.
CaptionSendResult RefusedSend(Operator& op, const Refusal& refusal);
// The targets of a send, or nothing after their refusal was shown (notice hidden first).
// Checked rows the queue leaves out are said first (warning icon), as every targeted
// send says them; the display time's second resolution passes warnSkippedRows false.
std::optional<ResolvedTarget> ResolveSendTargets(Operator& op, const TargetSet& targets,
                                                 bool warnSkippedRows = true);

// The blocks of a caption in an open transaction, pauseAfterFirstMs after the first
// (empty blocks are skipped); then "操作完成" for 2000 ms. A failed write (shown by
// the link) hides the notice and ends in port failed; so does a port that did not open.
OperationResult WriteCaptionBlocks(Transaction& transaction, Operator& op,
                                   const QList<QByteArray>& blocks, int pauseAfterFirstMs);

// `SendDisplayTime`: nothing for 0 seconds; otherwise 100 ms, the targets, 20 ms,
// the 0x24 frame (K = 1 for a scrolling caption) in a transaction of its own,
// waiting until it has left. Done, refused (the targets), or port failed.
OperationResult SendDisplayTime(SerialLink& link, Operator& op, const TargetSet& targets,
                                int seconds, bool scrolling);

// The end of every caption send after the caption went out: the delivery check
// `TestOK`, then the display time; fills result.
void FinishCaptionSend(SerialLink& link, Operator& op, const TargetSet& targets, int displayTime,
                       bool scrolling, CaptionSendResult& result);

}  // namespace zimu
