// ScriptedPtyDevice against the program's side of a real pseudo-terminal, opened
// here as the program would open it.
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "pty_pair.h"
#include "scripted_pty_device.h"

namespace zimu::test {
namespace {

// The program's end of the line, raw (the PtyPair made the terminal raw).
class ProgramEnd {
  public:
    explicit ProgramEnd(const QString& path) {
        fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        EXPECT_GE(fd_, 0) << std::strerror(errno);
    }
    ~ProgramEnd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    void write(const QByteArray& bytes) {
        ASSERT_EQ(::write(fd_, bytes.constData(), bytes.size()), bytes.size());
    }
    // What arrives within timeoutMs, up to count bytes.
    QByteArray read(int count, int timeoutMs) {
        QByteArray bytes;
        QElapsedTimer timer;
        timer.start();
        while (bytes.size() < count && timer.elapsed() < timeoutMs) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0) {
                continue;
            }
            char buffer[64];
            const ssize_t n =
                ::read(fd_, buffer, std::min<size_t>(sizeof buffer, count - bytes.size()));
            if (n > 0) {
                bytes.append(buffer, n);
            }
        }
        return bytes;
    }

  private:
    int fd_ = -1;
};

TEST(ScriptedPtyDevice, TakesEachStepsBytesAndAnswersAfterItsPause) {
    PtyPair pty;
    ProgramEnd program(pty.slavePath());
    PtyScript script;
    script.expect(2)
        .answer(QByteArray::fromHex("88"), 150)
        .expect(3)
        .answer([](const QByteArray& received) { return received.right(1); });
    ScriptedPtyDevice device(pty, script);

    program.write(QByteArray::fromHex("5A5B"));
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(program.read(1, 2000), QByteArray::fromHex("88"));
    EXPECT_GE(timer.elapsed(), 140);  // not before its pause
    program.write(QByteArray::fromHex("0102"));
    program.write(QByteArray::fromHex("03"));
    EXPECT_EQ(program.read(1, 2000), QByteArray::fromHex("03"));

    EXPECT_TRUE(device.completed());
    EXPECT_EQ(device.received(), QByteArray::fromHex("5A5B010203"));
    EXPECT_EQ(device.receivedBy(0), QByteArray::fromHex("5A5B"));
    EXPECT_EQ(device.receivedBy(1), QByteArray::fromHex("010203"));
    const std::vector<qint64> arrivals = device.arrivalMs();
    ASSERT_EQ(arrivals.size(), 5u);
    const std::vector<qint64> answers = device.answeredMs();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_GE(answers[0] - arrivals[1], 150);  // the pause counts from the last byte heard
    EXPECT_GE(arrivals[2], answers[0]);        // the second request came after the answer
}

TEST(ScriptedPtyDevice, ShortRequestEndsTheScriptWithoutAnAnswer) {
    PtyPair pty;
    ProgramEnd program(pty.slavePath());
    PtyScript script;
    script.expect(4, 300).answer(QByteArray::fromHex("88"));
    ScriptedPtyDevice device(pty, script);

    program.write(QByteArray::fromHex("5A5B"));
    device.finish();
    EXPECT_FALSE(device.completed());
    EXPECT_EQ(device.received(), QByteArray::fromHex("5A5B"));
    EXPECT_TRUE(device.answeredMs().empty());
    EXPECT_EQ(program.read(1, 200), QByteArray());
}

TEST(ScriptedPtyDevice, TakesNoMoreThanItsStepAsks) {
    PtyPair pty;
    ProgramEnd program(pty.slavePath());
    ScriptedPtyDevice device(pty, OneExchange(2, {}));
    program.write(QByteArray::fromHex("5A5B12"));  // one byte more than the step takes
    EXPECT_EQ(device.received(), QByteArray::fromHex("5A5B"));
    EXPECT_TRUE(device.completed());
    EXPECT_EQ(pty.read(1, 1000), QByteArray::fromHex("12"));  // still on the line
}

}  // namespace
}  // namespace zimu::test
