// Signal dispatch while handlers subscribe and unsubscribe.
#include <gtest/gtest.h>

#include <string>

#include "runtime/engine/core/Signal.h"

namespace engine {
namespace {

// Handlers change the signal while it is emitting. One removed before its turn is skipped at once,
// and one added during an emit is first called by the next.
TEST(Signal, ChangesDuringEmitTakeEffectNextTime) {
    Signal<int> signal;
    std::string calls;
    SubscriptionToken second = 0;
    SubscriptionToken late = 0;
    signal.Subscribe([&](int v) {
        calls += "a" + std::to_string(v);
        signal.Unsubscribe(second);  // not reached yet: skipped this time
        // The guard keeps the second emit from adding another handler.
        if (!late) late = signal.Subscribe([&](int w) { calls += "l" + std::to_string(w); });
    });
    second = signal.Subscribe([&](int v) { calls += "b" + std::to_string(v); });
    signal.Emit(1);
    EXPECT_EQ(calls, "a1");
    EXPECT_FALSE(signal.IsSubscribed(second));
    EXPECT_TRUE(signal.IsSubscribed(late));
    signal.Emit(2);
    EXPECT_EQ(calls, "a1a2l2");
    EXPECT_FALSE(signal.Unsubscribe(second));
    // The first handler and the late one remain.
    EXPECT_EQ(signal.Count(), 2u);
}

TEST(Signal, HandlerMayRemoveItself) {
    Signal<> signal;
    int calls = 0;
    SubscriptionToken self = 0;
    // Captures self by reference, since the token is assigned only after Subscribe returns.
    self = signal.Subscribe([&] {
        ++calls;
        signal.Unsubscribe(self);
    });
    signal.Emit();
    signal.Emit();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(signal.Empty());
}

}  // namespace
}  // namespace engine
