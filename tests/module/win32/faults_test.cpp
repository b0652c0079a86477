#include <gtest/gtest.h>
#include <windows.h>

#include "hostdoc/frames/frame.h"
#include "hostdoc/frames/frame_measurer.h"
#include "module/call_frame.h"
#include "support/host_window.h"

namespace qn {
namespace {

volatile int zero = 0;

void WriteToNull() {
    *reinterpret_cast<volatile int*>(static_cast<std::uintptr_t>(zero)) = 1;
}

int Recurse(int depth) {
    volatile int frame[100] = {depth};
    return zero != 0 ? 0 : Recurse(depth + 1) + frame[0];
}

struct FaultyWorker {
    FaultyWorker(void (*run_body)(), bool* destroyed_flag) : run(run_body), destroyed(destroyed_flag) {}
    ~FaultyWorker() { *destroyed = true; }
    void Run() const { run(); }

    void (*run)() = nullptr;
    bool* destroyed = nullptr;
};

TEST(CallFrame, AStructuredExceptionGivesNineAndDestroysTheWorker) {
    const auto overflow = +[] { Recurse(0); };
    for (const auto fault : {WriteToNull, +[] { zero = 7 / zero; }, +[] { RaiseException(0xE0001234, 0, 0, nullptr); },
                             overflow, overflow}) {
        bool destroyed = false;
        EXPECT_EQ(RunInCallFrame<FaultyWorker>(fault, &destroyed), 9);
        EXPECT_TRUE(destroyed);
    }
    EXPECT_EQ(RunInCallFrame<FaultyWorker>(WriteToNull, nullptr), 9);
}

TEST(FrameMeasuring, AFaultInTheWindowEndsOnlyTheMeasuring) {
    int messages = 0;
    const test::HostWindow window(
        [&](auto...) {
            ++messages;
            WriteToNull();
            return 1;
        },
        [](auto) {});
    FrameRecord frame;
    frame.extents = {0, 0, 300, 1000};
    FrameMeasurer(window.Handle()).MeasureFrame(frame, Bytes(14));
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(frame.extents.right, 318);
}

}  // namespace
}  // namespace qn
