// The frame-time record: only whole frames after recording starts count, each closed by the next frame's
// start, and a frame whose drawing was skipped is left out.
#include <gtest/gtest.h>

#include "app/snake/FrameTimes.h"

namespace snake {
namespace {

TEST(FrameTimesTest, CountsTheWholeFramesAfterRecordingStarts) {
    engine::FrameLoop loop;
    FrameTimes times(loop);
    for (int frame = 0; frame < 3; ++frame) loop.Step(1.0f / 60.0f);
    EXPECT_EQ(FormatFrameTimes(times.Summarise()), "frame times: none recorded");

    times.StartRecording();
    for (int frame = 0; frame < 5; ++frame) loop.Step(1.0f / 60.0f);  // the fifth is still open
    bool draws = false;
    loop.SetDrawGate([&draws] { return draws; });
    loop.Step(1.0f / 60.0f);  // closes the fifth; not drawn itself
    draws = true;
    loop.Step(1.0f / 60.0f);
    loop.Step(1.0f / 60.0f);  // closes the seventh

    const FrameTimesSummary summary = times.Summarise();
    EXPECT_EQ(summary.frames, 6);
    EXPECT_GE(summary.p99Ms, summary.medianMs);
    EXPECT_GE(summary.medianMs, 0.0);
    EXPECT_EQ(FormatFrameTimes(summary).rfind("frame times: frames=6 ", 0), 0u) << FormatFrameTimes(summary);
}

}  // namespace
}  // namespace snake
