/*
 * Provokes faults in code that runs behind a guard and checks what is left afterwards.
 * RunInCallFrame has to turn each fault of a FaultyWorker into the result 9 and still destroy the
 * worker, while FrameMeasurer has to survive a window that faults while handling a message.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "hostdoc/frames/frame.h"
#include "hostdoc/frames/frame_measurer.h"
#include "module/call_frame.h"
#include "support/host_window.h"

namespace qn {
namespace {

// Volatile, so that the compiler can neither foresee the null address and the division nor prove
// that the recursion has no end.
volatile int zero = 0;

void WriteToNull() {
    *reinterpret_cast<volatile int*>(static_cast<std::uintptr_t>(zero)) = 1;
}

int Recurse(int depth) {
    // Takes some 400 bytes of stack in each call; its use after the recursive call keeps that call
    // from becoming a loop.
    volatile int frame[100] = {depth};
    return zero != 0 ? 0 : Recurse(depth + 1) + frame[0];
}

struct FaultyWorker {
    FaultyWorker(void (*run_body)(), bool* destroyed_flag) : run(run_body), destroyed(destroyed_flag) {}
    // With a null flag this write faults, which is how a test makes the destructor fail.
    ~FaultyWorker() { *destroyed = true; }
    void Run() const { run(); }

    void (*run)() = nullptr;
    bool* destroyed = nullptr;
};

bool UnderWine() {
    return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
}

void ExpectNineAndTheWorkerDestroyed(void (*fault)()) {
    bool destroyed = false;
    EXPECT_EQ(RunInCallFrame<FaultyWorker>(fault, &destroyed), 9);
    EXPECT_TRUE(destroyed);
}

TEST(CallFrame, AStructuredExceptionGivesNineAndDestroysTheWorker) {
    // Code 0 too: the guard must not take the code of an exception for a sign of success.
    for (const auto fault : {WriteToNull, +[] { zero = 7 / zero; }, +[] { RaiseException(0xE0001234, 0, 0, nullptr); },
                             +[] { RaiseException(0, 0, 0, nullptr); }}) {
        ExpectNineAndTheWorkerDestroyed(fault);
    }
    // A destructor that faults in its turn.
    EXPECT_EQ(RunInCallFrame<FaultyWorker>(WriteToNull, nullptr), 9);
}

TEST(CallFrame, AStackOverflowGivesNineTwiceOnOneThread) {
    if (UnderWine()) {
        GTEST_SKIP() << "Wine 8 raises a stack overflow only once the stack is down to its last page, where the "
                        "exception does not fit, and then ends the thread without calling any handler";
    }
    // The first overflow uses up the guard page of the stack; unless that is set up again, a
    // second one on the same thread ends the process.
    for (int overflow = 0; overflow < 2; ++overflow) ExpectNineAndTheWorkerDestroyed(+[] { Recurse(0); });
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
    // The window faults on its first message and never answers, yet the right extent still moves
    // from 300 to 318.
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(frame.extents.right, 318);
}

}  // namespace
}  // namespace qn
