/*
 * Turns received bytes into ParsedUnits with three states. Hunting collects junk until a 5A 5B
 * header. InFrame grows a frame until its command's shape says it is whole. InBlock collects the
 * raw blocks that the command's nextBlock rule says follow it. The frame and its blocks are kept
 * in parts_, so each block's length and wait can depend on what came before. The caller should
 * call expire() at deadline() so a stalled unit or lingering junk is reported without waiting for
 * more bytes.
 */
#include "sim/frame_parser.h"

#include <algorithm>

namespace zimu::sim {

namespace {

// Garbage is reported in pieces of this size so a noisy line cannot grow it without end.
constexpr qsizetype kMaxJunk = 4096;

}  // namespace

FrameParser::FrameParser(const CommandTable& table, qint64 idleTimeoutMs)
    : table_(table), idleTimeoutMs_(idleTimeoutMs) {}

QList<ParsedUnit> FrameParser::feed(const QByteArray& bytes, int baud, qint64 nowMs) {
    // Expiring first drops a unit that had already stalled before these bytes arrived, rather than
    // letting them complete it.
    QList<ParsedUnit> out = expire(nowMs);
    for (char byte : bytes) {
        take(static_cast<quint8>(byte), baud, out);
    }
    if (!bytes.isEmpty()) {
        lastByteMs_ = nowMs;
    }
    return out;
}

std::optional<qint64> FrameParser::deadline() const {
    if (state_ == State::Hunting && junk_.isEmpty()) {
        return std::nullopt;
    }
    // Between blocks, before the next block's first byte arrives, the command may ask for a longer
    // wait than the idle timeout.
    const bool awaitingBlock = state_ == State::InBlock && unit_.isEmpty();
    return lastByteMs_ + (awaitingBlock ? std::max(idleTimeoutMs_, blockWaitMs_) : idleTimeoutMs_);
}

QList<ParsedUnit> FrameParser::expire(qint64 nowMs) {
    QList<ParsedUnit> out;
    const std::optional<qint64> due = deadline();
    if (!due || nowMs < *due) {
        return out;
    }
    if (state_ != State::Hunting) {
        dropUnit(out);
    }
    // With keepTail 0 everything left in junk goes out, a trailing 5A included.
    flushJunk(out, 0);
    return out;
}

void FrameParser::dropUnit(QList<ParsedUnit>& out) {
    ParsedUnit unit;
    unit.kind = ParsedUnit::Kind::Incomplete;
    unit.bytes = unit_;
    unit.command = command_;
    unit.baud = unitBaud_;
    unit.mixedBaud = unitMixed_;
    if (state_ == State::InBlock) {
        unit.frame = header_;
        // parts_ holds the header frame first, so the stopped block is numbered from 1.
        unit.blockIndex = static_cast<int>(parts_.size());
    }
    out.append(unit);
    state_ = State::Hunting;
    unit_.clear();
}

void FrameParser::take(quint8 byte, int baud, QList<ParsedUnit>& out) {
    switch (state_) {
        case State::InFrame:
            noteBaud(baud);
            unit_.append(static_cast<char>(byte));
            takeInFrame(out);
            return;
        case State::InBlock:
            // A block that must start with a set byte and does not is given up. The byte then
            // falls through to hunting like any other, so it may still begin a header.
            if (unit_.isEmpty() && command_->blockByte && byte != *command_->blockByte) {
                dropUnit(out);
                break;
            }
            noteBaud(baud);
            unit_.append(static_cast<char>(byte));
            takeInBlock(out);
            return;
        case State::Hunting:
            break;
    }
    // Only a 5A kept at the end of junk, followed by a 5B now, makes a header; that 5A is cleared
    // rather than reported.
    if (!junk_.isEmpty() && byte == kHeader1 && static_cast<quint8>(junk_.back()) == kHeader0) {
        // A header: what came before it is reported on its own.
        flushJunk(out, 1);
        junk_.clear();
        startUnit(baud);
        unit_ = QByteArray("\x5A\x5B", 2);
        state_ = State::InFrame;
        return;
    }
    if (junk_.isEmpty()) {
        junkBaud_ = baud;
        junkMixed_ = false;
    } else if (baud != junkBaud_) {
        junkMixed_ = true;
    }
    junk_.append(static_cast<char>(byte));
    // The cap flushes with the tail held back, so a 5A at the cut can still pair with the next
    // byte.
    if (junk_.size() >= kMaxJunk) {
        flushJunk(out, 1);
    }
}

void FrameParser::takeInFrame(QList<ParsedUnit>& out) {
    if (unit_.size() == 4) {
        command_ = table_.find(static_cast<quint8>(unit_.at(3)));
        shape_.reset();
        if (!command_) {
            // Nobody knows how long this frame is: its bytes count as junk up to the next header.
            junk_ = unit_;
            junkIsUnknownCommand_ = true;
            junkBaud_ = unitBaud_;
            junkMixed_ = unitMixed_;
            unit_.clear();
            state_ = State::Hunting;
            return;
        }
    }
    if (!command_) {
        return;
    }
    if (!shape_ && unit_.size() >= command_->decideAt) {
        // The shape is decided once, as soon as decideAt bytes are in. A command without a shape
        // rule gets FixedShape(4).
        shape_ = command_->shape ? command_->shape(unit_) : FixedShape(4);
    }
    if (!shape_) {
        return;
    }
    qsizetype total = shape_->length;
    if (shape_->countOffset) {
        if (unit_.size() <= *shape_->countOffset) {
            return;
        }
        // With a queue, the count byte adds its value: shape length 6 and count byte 3 make a
        // 9-byte frame. Until the count byte arrives, the total is not known.
        total += static_cast<quint8>(unit_.at(*shape_->countOffset));
    }
    if (unit_.size() >= total) {
        finishFrame(out);
    }
}

void FrameParser::finishFrame(QList<ParsedUnit>& out) {
    ParsedUnit unit;
    unit.kind = ParsedUnit::Kind::Frame;
    unit.bytes = unit_;
    unit.command = command_;
    unit.frame = Frame{unit_, shape_->countOffset};
    unit.baud = unitBaud_;
    unit.mixedBaud = unitMixed_;
    out.append(unit);

    header_ = unit.frame;
    // The frame starts the list that nextBlock and blockWaitMs are given.
    parts_ = {unit_};
    unit_.clear();
    expectNextBlock(unitBaud_);
}

void FrameParser::takeInBlock(QList<ParsedUnit>& out) {
    if (unit_.size() < blockLength_) {
        return;
    }
    ParsedUnit unit;
    unit.kind = ParsedUnit::Kind::DataBlock;
    unit.bytes = unit_;
    unit.command = command_;
    unit.frame = header_;
    unit.blockIndex = static_cast<int>(parts_.size());
    // earlierBlocks leaves out the header frame, which travels in frame.
    unit.earlierBlocks = parts_.mid(1);
    unit.baud = unitBaud_;
    unit.mixedBaud = unitMixed_;
    out.append(unit);

    parts_.append(unit_);
    unit_.clear();
    expectNextBlock(unitBaud_);
}

void FrameParser::expectNextBlock(int baud) {
    std::optional<qsizetype> next;
    if (command_ && command_->nextBlock) {
        next = command_->nextBlock(parts_);
    }
    // A next length of 0 or none ends the command and returns to hunting.
    if (next && *next > 0) {
        blockLength_ = *next;
        blockWaitMs_ = command_->blockWaitMs ? command_->blockWaitMs(parts_, baud) : 0;
        // Zero makes noteBaud take the speed of the block's first byte rather than the frame's.
        unitBaud_ = 0;
        state_ = State::InBlock;
        return;
    }
    state_ = State::Hunting;
    command_ = nullptr;
}

void FrameParser::startUnit(int baud) {
    unitBaud_ = baud;
    unitMixed_ = false;
}

void FrameParser::noteBaud(int baud) {
    if (unit_.isEmpty() || unitBaud_ == 0) {
        unitBaud_ = baud;
        unitMixed_ = false;
    } else if (baud != unitBaud_) {
        unitMixed_ = true;
    }
}

void FrameParser::flushJunk(QList<ParsedUnit>& out, qsizetype keepTail) {
    // keepTail holds back a trailing 0x5A that may still begin a header.
    qsizetype length = junk_.size();
    if (keepTail > 0 && length > 0 && static_cast<quint8>(junk_.back()) == kHeader0) {
        length -= 1;
    }
    if (length <= 0) {
        return;
    }
    // An unknown command cut short by a header is no command at all, only stray bytes.
    const bool unknownCommand = junkIsUnknownCommand_ && length >= 4;
    ParsedUnit unit;
    unit.kind = unknownCommand ? ParsedUnit::Kind::UnknownCommand : ParsedUnit::Kind::Junk;
    unit.bytes = junk_.left(length);
    unit.baud = junkBaud_;
    unit.mixedBaud = junkMixed_;
    out.append(unit);
    // Only the reported bytes are removed, so a held-back 5A stays to meet the next byte.
    junk_.remove(0, length);
    junkIsUnknownCommand_ = false;
}

}  // namespace zimu::sim
