#pragma once

#include <QByteArray>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace zimu::test {

class PtyPair;

// What a device on the far end of a pseudo-terminal does, step by step: take the
// next n bytes the program writes, then answer (after a pause) or stay silent.
// Counts and answers may depend on what the device has received so far.
class PtyScript {
  public:
    using Count = std::function<int(const QByteArray& received)>;
    using Answer = std::function<QByteArray(const QByteArray& received)>;

    // Waits up to timeoutMs for count more bytes; when they do not all come, the
    // script ends there (nothing after it is answered).
    PtyScript& expect(int count, int timeoutMs = 3000);
    PtyScript& expect(Count count, int timeoutMs = 3000);
    // Writes bytes afterMs after the last expected byte arrived; empty bytes: silence.
    PtyScript& answer(const QByteArray& bytes, int afterMs = 0);
    PtyScript& answer(Answer bytes, int afterMs = 0);

    struct Step {
        Count count;  // set for an expect step
        int timeoutMs = 0;
        Answer answer;  // set for an answer step
        int afterMs = 0;
    };
    const std::vector<Step>& steps() const { return steps_; }

  private:
    std::vector<Step> steps_;
};

// A device played on the master of a PtyPair from its own thread, from the moment
// it is made: it runs its script once and records every byte it received with the
// time it arrived. What it recorded is read once it has finished (each reader waits).
class ScriptedPtyDevice {
  public:
    using Clock = std::chrono::steady_clock;

    ScriptedPtyDevice(PtyPair& pty, PtyScript script);
    ~ScriptedPtyDevice();  // finish()
    ScriptedPtyDevice(const ScriptedPtyDevice&) = delete;
    ScriptedPtyDevice& operator=(const ScriptedPtyDevice&) = delete;

    // Waits until the script has run to its end (or stopped at a short expect).
    void finish();

    // Everything received, in order.
    QByteArray received();
    // The bytes the expect step with that index (0 = the first expect) received.
    QByteArray receivedBy(int expectIndex);
    // Whether every expect step received all its bytes.
    bool completed();
    // When each received byte arrived, in milliseconds since the device was made.
    std::vector<qint64> arrivalMs();
    // When each answer went out, in milliseconds since the device was made.
    std::vector<qint64> answeredMs();

  private:
    void play(PtyPair& pty, const PtyScript& script);
    qint64 sinceStartMs(Clock::time_point at) const;

    const Clock::time_point start_;
    QByteArray received_;
    std::vector<QByteArray> perExpect_;
    std::vector<Clock::time_point> arrivals_;
    std::vector<Clock::time_point> answers_;
    bool completed_ = false;
    std::thread thread_;
};

// A device that takes one request of requestLength bytes and gives answer (silent
// when answer is empty): the shape most operation tests need.
PtyScript OneExchange(int requestLength, const QByteArray& answer, int afterMs = 0);

}  // namespace zimu::test
