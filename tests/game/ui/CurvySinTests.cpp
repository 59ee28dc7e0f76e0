// The preview snakes' sine oscillator: its swing between the two positions and the period fallback.
#include <gtest/gtest.h>

#include "game/ui/Curvy_Sin.h"

namespace qk::main {
namespace {

TEST(CurvySinTest, SwingsBetweenItsPositionsOncePerPeriod) {
    const struct {
        float period;
        float expectedPeriod;
    } cases[] = {{4.0f, 4.0f}, {0.0f, 2.0f}, {-1.0f, 2.0f}};
    for (const auto& c : cases) {
        const Curvy_Sin wave(c.period, -3.0f, 5.0f);
        EXPECT_EQ(wave.ZQ(), c.expectedPeriod) << c.period;
        EXPECT_NEAR(wave.GetZhengXianValue(0.0f), 1.0f, 1e-5f) << "the middle at 0";
        EXPECT_NEAR(wave.GetZhengXianValue(wave.ZQ() / 4), 5.0f, 1e-5f) << c.period;
        EXPECT_NEAR(wave.GetZhengXianValue(wave.ZQ() * 3 / 4), -3.0f, 1e-5f) << c.period;
        EXPECT_NEAR(wave.GetZhengXianValue(wave.ZQ()), 1.0f, 1e-4f) << c.period;
    }
}

}  // namespace
}  // namespace qk::main
