#pragma once

#include <QByteArray>

#include <cstdint>
#include <initializer_list>

#include "protocol/targets.h"

namespace zimu {

// Builds one frame: 5A 5B, the address byte, the command code, then the
// parameters in the order they are added. A targeted frame takes its address
// byte from the resolved target, places the count byte N where count() is
// called, and ends with the N queued addresses. No I/O.
//
//   FrameBuilder(target, command::kRestartOrFactoryReset).byte(0x05).count().whole()
//     queue 7, 12, 200  ->  5A 5B FF 15 05 03 07 0C C8
class FrameBuilder {
  public:
    // A frame for one fixed address (or 255 for every device), with no queue.
    FrameBuilder(std::uint8_t address, std::uint8_t command);
    // A frame for the current targets.
    FrameBuilder(const ResolvedTarget& target, std::uint8_t command);

    FrameBuilder& byte(std::uint8_t value);
    FrameBuilder& bytes(std::initializer_list<std::uint8_t> values);
    FrameBuilder& bytes(const QByteArray& values);
    // A 16-bit value, high byte first.
    FrameBuilder& word(std::uint16_t value);
    // The count byte N of the target (0 for broadcast and one address).
    FrameBuilder& count();
    // The XOR of the bytes from fromOffset up to the last byte added.
    FrameBuilder& checkXor(qsizetype fromOffset);

    // Bytes so far, without the queue: the offset of the next byte.
    qsizetype size() const { return header_.size(); }

    // The frame without its queued addresses (for a queue sent as a second write).
    const QByteArray& header() const { return header_; }
    // The queued addresses that end the frame; empty unless count() was placed.
    QByteArray queue() const;
    // Header and queue in one buffer.
    QByteArray whole() const;

  private:
    QByteArray header_;
    QByteArray queue_;
    std::uint8_t count_ = 0;
    bool countPlaced_ = false;
};

// The commonest targeted layout: 5A 5B A command params N, then the N queued addresses.
QByteArray TargetedFrame(const ResolvedTarget& target, std::uint8_t command,
                         std::initializer_list<std::uint8_t> paramsBeforeCount);

// The XOR check byte over bytes [begin, end) of a frame.
std::uint8_t FrameCheckByte(const QByteArray& frame, qsizetype begin, qsizetype end);

}  // namespace zimu
