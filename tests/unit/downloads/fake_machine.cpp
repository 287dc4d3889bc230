/*
 * Builds the pty script a FakeMachine runs for one picture download, in four steps. It reads 18
 * header bytes, then as many queue bytes as header byte 13 counts. It then reads the dots plus one
 * check byte and answers with the case's echo. Finally it reads one frame of nextLength bytes and
 * answers it with answerToNext.
 */
#include "fake_machine.h"

namespace zimu::test {

namespace {

constexpr int kHeaderLength = 18;

int WordAt(const QByteArray& bytes, int offset) {
    // Reads two bytes as a big-endian word: 00 28 gives 40.
    return static_cast<quint8>(bytes.at(offset)) * 256 + static_cast<quint8>(bytes.at(offset + 1));
}

int QueueLength(const QByteArray& header) {
    return static_cast<quint8>(header.at(13));
}

PtyScript PictureDownload(const FakeMachine::Echo& echo, const QByteArray& answerToNext,
                          int nextLength, int nextTimeoutMs) {
    PtyScript script;
    script.expect(kHeaderLength, 5000)
        .expect(QueueLength, 1000)
        .expect(
            [](const QByteArray& header) {
                // Dots plus check byte: byte 4 times the word at bytes 5 and 6, plus one; the
                // header 0E 0028 gives 14 x 40 + 1 = 561.
                return static_cast<quint8>(header.at(4)) * WordAt(header, 5) + 1;
            },
            5000)
        .answer([echo](const QByteArray& received) {
            const qsizetype headerLength = kHeaderLength + QueueLength(received);
            // Splits what it is given at 18 plus the queue count: the first part goes to the echo
            // as the header, the rest as the dots.
            return echo(received.left(headerLength), received.mid(headerLength));
        })
        .expect(nextLength, nextTimeoutMs)
        .answer(answerToNext);
    return script;
}

}  // namespace

FakeMachine::FakeMachine(PtyPair& pty, Echo echo, QByteArray answerToNext, int nextLength,
                         int nextTimeoutMs)
    : device_(pty, PictureDownload(echo, answerToNext, nextLength, nextTimeoutMs)) {}

QByteArray FakeMachine::xorOfDots(const QByteArray&, const QByteArray& dots) {
    quint8 value = 0;
    // The condition i + 1 < size stops before the last byte, the check byte; empty dots give a
    // single 0.
    for (qsizetype i = 0; i + 1 < dots.size(); ++i) {
        value ^= static_cast<quint8>(dots.at(i));
    }
    return QByteArray(1, static_cast<char>(value));
}

}  // namespace zimu::test
