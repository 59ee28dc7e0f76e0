// Resampled voice samples: offsets, pitch and loop wrap-around on a short ramp.
#include <gtest/gtest.h>

#include <vector>

#include "runtime/engine/audio/VoicePcm.h"

namespace engine {
namespace {

// Each call to BuildVoicePcm is compared on its whole output, so the number of samples is checked
// along with their values. All calls write into one buffer, so a call has to replace what the
// previous one left there; the empty case would fail otherwise.
TEST(VoicePcm, OffsetPitchAndLoopWrap) {
    const AudioPcm ramp{{0, 100, 200, 300}, 1, 1000};
    struct Case {
        const char* what;
        std::size_t start;
        double pitch;
        bool loop;
        std::vector<std::int16_t> expected;
    };
    const Case cases[] = {
        {"offset one-shot plays the tail", 2, 1.0, false, {200, 300}},
        {"offset loop is one cycle from the offset", 2, 1.0, true, {200, 300, 0, 100}},
        {"half speed interpolates and holds the last frame", 0, 0.5, false, {0, 50, 100, 150, 200, 250, 300, 300}},
        {"double speed skips", 0, 2.0, false, {0, 200}},
        {"loop at half speed interpolates across the seam", 3, 0.5, true, {300, 150, 0, 50, 100, 150, 200, 250}},
        {"start past the end is empty", 4, 1.0, false, {}},
    };
    std::vector<std::int16_t> out;
    for (const Case& c : cases) {
        BuildVoicePcm(ramp, c.start, c.pitch, c.loop, out);
        EXPECT_EQ(out, c.expected) << c.what;
    }
    // At half speed two frames become four. Each channel blends only with itself: (0 + 100) / 2 =
    // 50 and (-10 - 110) / 2 = -60.
    const AudioPcm stereo{{0, -10, 100, -110}, 2, 1000};
    BuildVoicePcm(stereo, 0, 0.5, false, out);
    EXPECT_EQ(out, (std::vector<std::int16_t>{0, -10, 50, -60, 100, -110, 100, -110}));
}

}  // namespace
}  // namespace engine
