// The mini maps' round-robin refresh of traced marks: with n marks, each is moved once every
// LoopFrame frames and a frame moves about n / LoopFrame of them, the remainder carried over.
#pragma once

namespace qk::main {

// Counts in whole LoopFrame-ths, so the rate is exact whatever n is (no float drift).
struct TraceSweep {
    static constexpr int LoopFrame = 10;

    int TraceIndex = 0;  // the next mark to move
    int Credit = 0;      // moves owed, in LoopFrame-ths

    // One frame over `count` marks: refresh(i) for each mark whose turn it is, in round-robin order.
    template <class Refresh>
    void Step(int count, Refresh&& refresh) {
        if (count <= 0) return;
        Credit += count;
        while (Credit >= LoopFrame) {
            TraceIndex %= count;
            refresh(TraceIndex);
            TraceIndex = (TraceIndex + 1) % count;
            Credit -= LoopFrame;
        }
    }

    // The mark at `index` left the list, `remaining` marks stay: the sweep keeps its next mark.
    void Removed(int index, int remaining) {
        if (index < TraceIndex) --TraceIndex;
        TraceIndex = remaining > 0 ? TraceIndex % remaining : 0;
    }

    void Reset() { TraceIndex = Credit = 0; }
};

}  // namespace qk::main
