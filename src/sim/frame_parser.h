#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

#include "sim/command_table.h"
#include "sim/frame.h"

namespace zimu::sim {

// A piece of the byte stream the parser has finished with.
struct ParsedUnit {
    enum class Kind {
        Frame,           // a whole frame of a known command
        DataBlock,       // a whole raw block following a frame
        Junk,            // bytes outside any frame
        UnknownCommand,  // 5A 5B A C with a code nobody knows, and the bytes after it
        Incomplete,      // a frame or block that stopped arriving, dropped
    };
    Kind kind = Kind::Junk;
    QByteArray bytes;
    const CommandSpec* command = nullptr;  // Frame, DataBlock, Incomplete (once known)
    Frame frame;         // Frame: itself; DataBlock and a block left Incomplete: the header
    int blockIndex = 0;  // DataBlock and a block left Incomplete: 1 = first block
    QList<QByteArray> earlierBlocks;  // DataBlock: the blocks between the frame and this one
    int baud = 0;                     // line speed while its bytes arrived
    bool mixedBaud = false;           // the speed changed while its bytes arrived
};

// Cuts the received byte stream into frames by each command's length rule,
// resynchronising on 5A 5B after anything it cannot place. A frame or block that
// stops growing for idleTimeoutMs is dropped.
class FrameParser {
  public:
    FrameParser(const CommandTable& table, qint64 idleTimeoutMs);

    QList<ParsedUnit> feed(const QByteArray& bytes, int baud, qint64 nowMs);
    // Drops (reports) what has waited idleTimeoutMs without growing.
    QList<ParsedUnit> expire(qint64 nowMs);
    // When expire() will have something to report, if anything is pending.
    std::optional<qint64> deadline() const;

  private:
    enum class State { Hunting, InFrame, InBlock };

    void take(quint8 byte, int baud, QList<ParsedUnit>& out);
    void takeInFrame(QList<ParsedUnit>& out);
    void takeInBlock(QList<ParsedUnit>& out);
    void startUnit(int baud);
    void noteBaud(int baud);
    void flushJunk(QList<ParsedUnit>& out, qsizetype keepTail);
    void finishFrame(QList<ParsedUnit>& out);
    // Reports the frame or block being collected as incomplete and starts hunting.
    void dropUnit(QList<ParsedUnit>& out);
    void expectNextBlock(int baud);

    const CommandTable& table_;
    qint64 idleTimeoutMs_;
    State state_ = State::Hunting;
    qint64 lastByteMs_ = 0;

    QByteArray junk_;
    bool junkIsUnknownCommand_ = false;
    int junkBaud_ = 0;
    bool junkMixed_ = false;

    QByteArray unit_;  // the frame or block being collected
    int unitBaud_ = 0;
    bool unitMixed_ = false;
    const CommandSpec* command_ = nullptr;
    std::optional<FrameShape> shape_;
    Frame header_;
    QList<QByteArray> parts_;
    qsizetype blockLength_ = 0;
    qint64 blockWaitMs_ = 0;  // the wait for the next block's first byte, when longer
};

}  // namespace zimu::sim
