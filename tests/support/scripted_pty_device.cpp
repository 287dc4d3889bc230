/*
 * Builds a script of expect and answer steps and plays it as a device on a pseudo-terminal master,
 * from a thread started in the constructor. Only that thread writes received_, perExpect_,
 * arrivals_, answers_ and completed_. Every public reader first joins it through finish, so
 * results are read only after playing has ended, and no locking is needed. An answer's delay
 * counts from the last byte that arrived, or from construction if none has.
 */
#include "scripted_pty_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <poll.h>
#include <unistd.h>

#include "pty_pair.h"

namespace zimu::test {

PtyScript& PtyScript::expect(int count, int timeoutMs) {
    // The int form wraps the constant in a lambda, so both overloads store the same kind of Step.
    return expect([count](const QByteArray&) { return count; }, timeoutMs);
}

PtyScript& PtyScript::expect(Count count, int timeoutMs) {
    // An expect step leaves answer empty; play tells the two kinds of step apart by whether answer
    // is set.
    Step step;
    step.count = std::move(count);
    step.timeoutMs = timeoutMs;
    steps_.push_back(std::move(step));
    return *this;
}

PtyScript& PtyScript::answer(const QByteArray& bytes, int afterMs) {
    return answer([bytes](const QByteArray&) { return bytes; }, afterMs);
}

PtyScript& PtyScript::answer(Answer bytes, int afterMs) {
    Step step;
    step.answer = std::move(bytes);
    step.afterMs = afterMs;
    steps_.push_back(std::move(step));
    return *this;
}

PtyScript OneExchange(int requestLength, const QByteArray& answer, int afterMs) {
    PtyScript script;
    script.expect(requestLength).answer(answer, afterMs);
    return script;
}

// thread_ is declared last, so start_ and every recorded member are constructed before the thread
// starts using them. The script is moved into the thread's closure, which owns it from then on.
ScriptedPtyDevice::ScriptedPtyDevice(PtyPair& pty, PtyScript script)
    : start_(Clock::now()),
      thread_([this, &pty, script = std::move(script)] { play(pty, script); }) {}

ScriptedPtyDevice::~ScriptedPtyDevice() {
    finish();
}

void ScriptedPtyDevice::finish() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

void ScriptedPtyDevice::play(PtyPair& pty, const PtyScript& script) {
    Clock::time_point lastArrival = start_;
    for (const PtyScript::Step& step : script.steps()) {
        if (step.answer) {
            // The answer is computed before the pause, from everything received up to this point.
            const QByteArray bytes = step.answer(received_);
            // For example, if the last byte arrived 120 ms after start and afterMs is 50, the
            // answer goes out at 170 ms. If that moment has already passed, it goes out at once.
            std::this_thread::sleep_until(lastArrival + std::chrono::milliseconds(step.afterMs));
            // Empty bytes mean silence, and silence leaves no entry in answers_.
            if (!bytes.isEmpty()) {
                pty.write(bytes);
                answers_.push_back(Clock::now());
            }
            continue;
        }
        // The count function sees only the bytes of earlier expects, not those of this step.
        const int count = step.count(received_);
        QByteArray got;
        const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(step.timeoutMs);
        while (got.size() < count) {
            // Rounding up turns a remaining 0.3 ms into 1 ms instead of 0, so the last fraction is
            // still waited for.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                break;
            }
            pollfd p{pty.masterFd(), POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0 || !(p.revents & POLLIN)) {
                continue;
            }
            char buffer[4096];
            // Reading no more than is missing leaves the next request's bytes in the line for the
            // following expect.
            const size_t want = std::min<size_t>(count - got.size(), sizeof buffer);
            const ssize_t n = ::read(pty.masterFd(), buffer, want);
            if (n > 0) {
                const Clock::time_point now = Clock::now();
                got.append(buffer, n);
                // A read of n bytes adds n equal timestamps, so arrivalMs has exactly one entry
                // per received byte.
                arrivals_.insert(arrivals_.end(), static_cast<size_t>(n), now);
                lastArrival = now;
            } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
                ADD_FAILURE() << "the device could not read its line: " << std::strerror(errno);
                break;
            }
        }
        // A short read is still recorded, so received and receivedBy also show a request that
        // arrived only in part.
        received_ += got;
        perExpect_.push_back(got);
        if (got.size() < count) {
            return;  // a device that did not hear its whole request says nothing more
        }
    }
    // Reached only when no expect step fell short.
    completed_ = true;
}

qint64 ScriptedPtyDevice::sinceStartMs(Clock::time_point at) const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(at - start_).count();
}

QByteArray ScriptedPtyDevice::received() {
    finish();
    return received_;
}

QByteArray ScriptedPtyDevice::receivedBy(int expectIndex) {
    finish();
    // An index outside the recorded expects, or one that was never reached, gives an empty array.
    return expectIndex >= 0 && static_cast<size_t>(expectIndex) < perExpect_.size()
               ? perExpect_[static_cast<size_t>(expectIndex)]
               : QByteArray();
}

bool ScriptedPtyDevice::completed() {
    finish();
    return completed_;
}

std::vector<qint64> ScriptedPtyDevice::arrivalMs() {
    finish();
    std::vector<qint64> ms;
    for (const Clock::time_point at : arrivals_) {
        ms.push_back(sinceStartMs(at));
    }
    return ms;
}

std::vector<qint64> ScriptedPtyDevice::answeredMs() {
    finish();
    std::vector<qint64> ms;
    for (const Clock::time_point at : answers_) {
        ms.push_back(sinceStartMs(at));
    }
    return ms;
}

}  // namespace zimu::test
