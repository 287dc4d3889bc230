// The delivery check's 100 ms on the link's virtual clock: they count from the
// query's last byte on the line, and an answer that is waiting when they run out is
// taken, however late the kernel has passed it on.
#include <gtest/gtest.h>

#include <memory>

#include "link/serial_link.h"
#include "operations/delivery_check.h"
#include "recording_operator.h"
#include "recording_port.h"
#include "virtual_clock.h"

namespace zimu {
namespace {

using test::MsOf;
using test::RecordingOperator;
using test::RecordingPort;
using test::VirtualClock;

TEST(DeliveryCheckOnTheClock, TheQueryGetsItsTimeFromItsLastByteOnTheLine) {
    struct Case {
        const char* name;
        int rate;
        bool countsOnlyPushedOn;  // a pseudo-terminal on a busy machine
        int answerAtMs;           // after the clock's start
        QString failed;
    };
    // The query 5A 5B 09 D2 is written at 17 ms: 5 ms after the open, the 10 ms
    // pause, the send's own 2 ms. Its last byte leaves the line at 17.35 ms at
    // 115200 bit/s and at 50.33 ms at 1200 bit/s. The wait gives up once more than
    // 100 ms have passed since then (whole milliseconds): at 120 ms and at 152 ms.
    const Case cases[] = {
        {"115200, answer at 116 ms", 115200, false, 116, QString()},
        // Counted from the write, 149 ms would be past the 100 ms.
        {"1200, answer at 149 ms", 1200, false, 149, QString()},
        {"1200, answer at 149 ms, counted late", 1200, true, 149, QString()},
        {"115200, answer there as the time runs out, counted late", 115200, true, 120, QString()},
        {"1200, answer there as the time runs out, counted late", 1200, true, 152, QString()},
        {"1200, answer at 153 ms", 1200, false, 153, QStringLiteral("9, ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualClock clock;
        RecordingOperator op;
        auto owned = std::make_unique<RecordingPort>(clock);
        RecordingPort& port = *owned;
        port.countsOnlyPushedOn = c.countsOnlyPushedOn;
        SerialLink link(std::move(owned), op, clock);
        link.setDevicePath(QStringLiteral("/dev/scripted"));
        ASSERT_TRUE(link.setBaudRate(c.rate));
        port.answerAt(c.answerAtMs, QByteArray::fromHex("00"));

        TargetSet target = TargetSetFor(TargetChoice::OneAddress);
        target.address = 9;
        const DeliveryCheck check = TestOK(link, op, target);

        ASSERT_EQ(port.writes.size(), 1u);
        EXPECT_EQ(port.writes[0].bytes, QByteArray::fromHex("5A5B09D2"));
        EXPECT_EQ(MsOf(port.writes[0].at), 17.0);
        EXPECT_EQ(check.failed, c.failed);
        EXPECT_EQ(op.messages(), c.failed.isEmpty() ? QStringList() : QStringList{c.failed});
    }
}

}  // namespace
}  // namespace zimu
