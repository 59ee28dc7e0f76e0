// The running-event question the event battle asks for every food it spawns: it must stay a clock read
// and two comparisons, with no storage access and no allocation.
#include <benchmark/benchmark.h>

#include "framework/core/GameEntryBase.h"
#include "game/event/ActivityService.h"

namespace qk::main {
namespace {

void BM_GetShowActivityId(benchmark::State& state) {
    ActivityService& activity = ActivityService::Instance();
    activity.InitActivityData(R"({"ActivityId":112,"StartTime":1,"FinishTime":4102444800})");
    int running = 0;
    for (auto _ : state) {
        running += activity.GetShowActivityId();
        benchmark::DoNotOptimize(running);
    }
    GameEntryBase::ResetProcessState();
}
BENCHMARK(BM_GetShowActivityId);

}  // namespace
}  // namespace qk::main
