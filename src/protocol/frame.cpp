/*
 * FrameBuilder appends parameters to a header begun by FrameStart. The targeted constructor also
 * keeps the queue and its count: count() writes that count and unlocks the queue for queue() and
 * whole(). checkXor reads only the header built so far, so it must follow the bytes it covers.
 */
#include "protocol/frame.h"

#include "common/bytes.h"
#include "protocol/frames.h"

namespace zimu {

FrameBuilder::FrameBuilder(std::uint8_t address, std::uint8_t command)
    : header_(FrameStart(address, command)) {}

FrameBuilder::FrameBuilder(const ResolvedTarget& target, std::uint8_t command)
    : header_(FrameStart(target.address, command)), queue_(target.list), count_(target.count) {
    // The count byte and the list must agree, whatever the caller filled in.
    queue_.truncate(count_);
    count_ = static_cast<std::uint8_t>(queue_.size());
}

FrameBuilder& FrameBuilder::byte(std::uint8_t value) {
    header_.append(static_cast<char>(value));
    return *this;
}

FrameBuilder& FrameBuilder::bytes(std::initializer_list<std::uint8_t> values) {
    for (const std::uint8_t value : values) {
        byte(value);
    }
    return *this;
}

FrameBuilder& FrameBuilder::bytes(const QByteArray& values) {
    header_.append(values);
    return *this;
}

FrameBuilder& FrameBuilder::word(std::uint16_t value) {
    byte(static_cast<std::uint8_t>(value >> 8));
    return byte(static_cast<std::uint8_t>(value & 0xFF));
}

FrameBuilder& FrameBuilder::count() {
    // Once the count is placed, queue() returns the list, so no queued addresses are sent without
    // an announcing N.
    countPlaced_ = true;
    return byte(count_);
}

FrameBuilder& FrameBuilder::checkXor(qsizetype fromOffset) {
    // The queue is never part of this XOR, since only header_ is read.
    return byte(FrameCheckByte(header_, fromOffset, header_.size()));
}

QByteArray FrameBuilder::queue() const {
    return countPlaced_ ? queue_ : QByteArray();
}

QByteArray FrameBuilder::whole() const {
    return header_ + queue();
}

QByteArray TargetedFrame(const ResolvedTarget& target, std::uint8_t command,
                         std::initializer_list<std::uint8_t> paramsBeforeCount) {
    return FrameBuilder(target, command).bytes(paramsBeforeCount).count().whole();
}

std::uint8_t FrameCheckByte(const QByteArray& frame, qsizetype begin, qsizetype end) {
    return XorBytes(frame, begin, end);
}

}  // namespace zimu
