#pragma once

#include <QByteArray>

#include <optional>

#include "protocol/targets.h"

namespace zimu {

class Transaction;

// How long the line may stay quiet between the answers of devices that answer one
// frame together, before the last of them is taken to have come.
inline constexpr int kNextAnswerGapMs = 100;

// How many devices may answer a frame sent to target, one byte each: one address 1,
// a queue its count, a broadcast every address.
int DevicesThatAnswer(const ResolvedTarget& target);

// The one-byte answers of up to atMost devices to one frame (a picture's echo, a
// restart's acknowledgement). Devices that answer together follow each other on the
// line: the first answer within firstTimeoutMs of the output having left, each next
// within kNextAnswerGapMs of the one before, never more than atMost. Nothing when
// none came. With atMost 1 it is the plain reply wait: a surplus fails it.
std::optional<QByteArray> AwaitAnswers(Transaction& transaction, int atMost, int firstTimeoutMs);

}  // namespace zimu
