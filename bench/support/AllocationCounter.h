// Heap allocations counted in a bench binary: the binary's global operator new is replaced by one that
// counts every call (AllocationCounter.cpp), so that a bench can show what a loop allocates.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench {

// Calls of the global operator new (every form) made by this process so far, on any thread.
std::uint64_t AllocationsSoFar();
// Turns the BENCH_ALLOC_TRACE call stacks (see AllocationCounter.cpp) on or off.
void TraceAllocations(bool on);

// Counts from its construction (and traces, see TraceAllocations, until its report or end); Report sets the "allocs_per_iter" counter of the bench.
class AllocationCounter {
public:
    AllocationCounter() : m_Start(AllocationsSoFar()) { TraceAllocations(true); }
    ~AllocationCounter() { TraceAllocations(false); }
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    std::uint64_t Count() const { return AllocationsSoFar() - m_Start; }
    void Report(benchmark::State& state, const char* name = "allocs_per_iter") const {
        TraceAllocations(false);  // what the report itself allocates is not the loop's
        state.counters[name] = benchmark::Counter(static_cast<double>(Count()), benchmark::Counter::kAvgIterations);
    }

private:
    std::uint64_t m_Start;
};

}  // namespace bench
