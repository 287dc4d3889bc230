#include "fake_machine.h"

namespace zimu::test {

namespace {

constexpr int kHeaderLength = 18;

int wordAt(const QByteArray& bytes, int offset) {
    return static_cast<quint8>(bytes.at(offset)) * 256 + static_cast<quint8>(bytes.at(offset + 1));
}

}  // namespace

FakeMachine::FakeMachine(PtyPair& pty, Echo echo, QByteArray answerToNext, int nextLength,
                         int nextTimeoutMs)
    : thread_([this, &pty, echo, answerToNext, nextLength, nextTimeoutMs] {
          header_ = pty.read(kHeaderLength, 5000);
          if (header_.size() < kHeaderLength) {
              return;
          }
          header_ += pty.read(static_cast<quint8>(header_.at(13)), 1000);
          const int length = static_cast<quint8>(header_.at(4)) * wordAt(header_, 5) + 1;
          dots_ = pty.read(length, 5000);
          if (dots_.size() < length) {
              return;
          }
          const QByteArray answer = echo(header_, dots_);
          if (!answer.isEmpty()) {
              pty.write(answer);
          }
          next_ = pty.read(nextLength, nextTimeoutMs);
          if (next_.size() == nextLength && !answerToNext.isEmpty()) {
              pty.write(answerToNext);
          }
      }) {}

FakeMachine::~FakeMachine() {
    finish();
}

void FakeMachine::finish() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

QByteArray FakeMachine::xorOfDots(const QByteArray&, const QByteArray& dots) {
    quint8 value = 0;
    for (qsizetype i = 0; i + 1 < dots.size(); ++i) {
        value ^= static_cast<quint8>(dots.at(i));
    }
    return QByteArray(1, static_cast<char>(value));
}

}  // namespace zimu::test
