#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <map>
#include <optional>

#include "sim/frame.h"

namespace zimu::sim {

class VirtualDevice;

// The bytes of a frame without its queued addresses, and where its count byte sits.
struct FrameShape {
    qsizetype length = 4;
    std::optional<qsizetype> countOffset;
};

FrameShape FixedShape(qsizetype length);
// length counts the count byte itself; the N queued addresses come after it all.
FrameShape QueuedShape(qsizetype length, qsizetype countOffset);

// What one device did with a frame or a data block.
struct Outcome {
    bool accepted = true;
    QString note;            // why it was ignored, or what it did
    QByteArray reply;        // bytes the device answers, before any fault is applied
    quint8 delivery = 0x00;  // what the delivery query reports for this frame afterwards

    static Outcome accept(QByteArray reply = {}, QString note = {});
    static Outcome ignore(QString reason);
};

// What the delivery query reports about a transfer of a header and data blocks.
inline constexpr quint8 kAwaitingData = 0x01;  // the header came, the data not (yet)
inline constexpr quint8 kWrongHeaderCheck = 0x02;
inline constexpr quint8 kWrongDataCheck = 0x03;

// A check byte that does not match: not taken, both values named in the reason.
Outcome WrongCheck(const QString& what, quint8 expected, quint8 sent, quint8 delivery);

using FrameHandler = std::function<Outcome(VirtualDevice&, const Frame&)>;
// A raw data block that follows a frame, with the blocks that came before it
// (none for the first block after the frame).
using BlockHandler =
    std::function<Outcome(VirtualDevice&, const Frame& header,
                          const QList<QByteArray>& earlierBlocks, const QByteArray& block)>;

// One command code: how long its frames are, which raw blocks follow them, and
// what a device does with them. Commands with sub-functions decide their shape
// once decideAt bytes are in.
struct CommandSpec {
    quint8 code = 0;
    QString name;
    qsizetype decideAt = 4;
    std::function<FrameShape(const QByteArray& head)> shape;
    // Length of the next raw block, from the frame and the blocks so far (frame
    // first); nothing when the transfer is complete. Empty: no blocks follow.
    std::function<std::optional<qsizetype>(const QList<QByteArray>& parts)> nextBlock;
    // How long the devices wait for the next block when the program must first read
    // their answer (at the frame's line speed); unset or shorter: the frame time-out.
    std::function<qint64(const QList<QByteArray>& parts, int baud)> blockWaitMs;
    // The next block is this one byte: any other byte means the program moved on,
    // so the transfer is dropped and the byte read afresh (it may start a frame).
    std::optional<quint8> blockByte;
    FrameHandler onFrame;
    BlockHandler onBlock;
    // The delivery query itself does not count as "the last frame received".
    bool keepsDeliveryStatus = false;
};

// A command of one fixed length, with no queue.
CommandSpec FixedCommand(quint8 code, const char* name, qsizetype length, FrameHandler onFrame);
// A command sent to the targets: length counts the count byte at countOffset; the queue follows.
CommandSpec QueuedCommand(quint8 code, const char* name, qsizetype length, qsizetype countOffset,
                          FrameHandler onFrame);
// A queued header followed by one raw block, whose length the header gives.
CommandSpec QueuedTransfer(quint8 code, const char* name, qsizetype length, qsizetype countOffset,
                           std::function<qsizetype(const Frame& header)> blockLength,
                           FrameHandler onFrame, BlockHandler onBlock);

class CommandTable {
  public:
    void add(CommandSpec spec);
    const CommandSpec* find(quint8 code) const;
    QList<quint8> codes() const;

  private:
    std::map<quint8, CommandSpec> specs_;
};

// Every command the virtual caption machine understands.
CommandTable StandardCommands();

// One function per group of commands, each in its own file.
void AddSetupCommands(CommandTable& table);             // 0x10-0x12, 0x15, 0x16, 0x17, 0xD2, 0xE5
void AddSwitchCommands(CommandTable& table);            // 0x13, 0x14, 0x19
void AddPictureCommands(CommandTable& table);           // 0x88
void AddScrollingCaptionCommands(CommandTable& table);  // 0x22, 0x24, 0x80
void AddStaticCaptionCommands(CommandTable& table);     // 0x23
void AddReadBackCommands(CommandTable& table);          // 0x84, 0x90
void AddKeypadCommands(CommandTable& table);            // 0xE0-0xE4, 0xE6, 0xE7
void AddProductionCommands(CommandTable& table);        // 0xE9
void AddLogoCommands(CommandTable& table);              // 0x89, 0x8B
void AddFontCommands(CommandTable& table);              // 0x91

}  // namespace zimu::sim
