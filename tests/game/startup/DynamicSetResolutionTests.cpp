// The memory classes, the design fit (with its zero-size guards) and the one-time parity change of
// the lowered resolution across resumes.
#include <gtest/gtest.h>

#include "game/startup/DynamicSetResolution.h"
#include "runtime/engine/scene/Scene.h"

namespace qk::main {
namespace {

// Checks how the screen resolution is derived from a design size. FitDesignToScreen is plain
// arithmetic that stretches one side of the design to the screen's proportions, or returns an
// empty result when there is nothing to do. The DynamicSetResolution component first picks a
// design size by memory in CheckRAMRunLevel; SetDesignContentScale then applies the fitted size to
// the screen. It is called again on each resume, so repeated calls have to end in the same
// resolution.
TEST(FitDesignToScreenTest, Cases) {
    struct Case {
        int designWidth, designHeight, screenWidth, screenHeight;
        engine::Resolution expected;
    };
    // In the first row the width stays 720 and the height becomes 720 * 2340 / 1080 = 1560. In the
    // second the height stays 1280 and the width becomes 1280 * 1440 / 1920 = 960.
    const Case cases[] = {
        {720, 1280, 1080, 2340, {720, 1560, true}},  // tall screen: the height stretches
        {720, 1280, 1440, 1920, {960, 1280, true}},  // wide screen: the width stretches
        {1080, 1920, 1080, 1920, {}},                // not narrower than the screen: nothing
        {720, 0, 1080, 2340, {}},                    // no design height: nothing to divide by
        {720, 1280, 1080, 0, {}},                    // no screen height
        {0, 0, 1080, 2340, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.designWidth) + "x" + std::to_string(c.designHeight) + " on " +
                     std::to_string(c.screenWidth) + "x" + std::to_string(c.screenHeight));
        EXPECT_EQ(FitDesignToScreen(c.designWidth, c.designHeight, c.screenWidth, c.screenHeight), c.expected);
    }
}

class DynamicSetResolutionTest : public ::testing::Test {
protected:
    DynamicSetResolutionTest() : m_Resolution(m_Scene.CreateGameObject("Resolution").AddComponent<DynamicSetResolution>()) {
        // Each slot gets its own size (100x2000, 200x4000 and so on), so a design taken from the
        // wrong slot shows in the numbers. Slot 3 then gets the size used for 3000.
        for (int level = 0; level < 5; ++level)
            m_Resolution.DesignList[static_cast<std::size_t>(level)] = {100.0f * (level + 1), 2000.0f * (level + 1)};
        m_Resolution.DesignList[3] = {720.0f, 1280.0f};
    }

    engine::Scene m_Scene;
    DynamicSetResolution& m_Resolution;
};

TEST_F(DynamicSetResolutionTest, MemoryPicksTheDesignSize) {
    struct Case {
        int memory;
        RAMRunLevel level;
    };
    // 2048 itself still falls into RAM1G, while 3000 is already RAM2G.
    const Case cases[] = {{512, RAMRunLevel::RAM5M}, {2048, RAMRunLevel::RAM1G}, {3000, RAMRunLevel::RAM2G},
                          {4096, RAMRunLevel::RAM3G}};
    for (const Case& c : cases) {
        m_Resolution.CheckRAMRunLevel(c.memory);
        EXPECT_EQ(m_Resolution.RAMLevel, c.level) << c.memory;
    }
    m_Resolution.CheckRAMRunLevel(3000);
    EXPECT_EQ(m_Resolution.DesignWidth, 720);
    EXPECT_EQ(m_Resolution.DesignHeight, 1280);

    m_Resolution.RAMLevel = RAMRunLevel::Default;  // as the scene sets it
    m_Resolution.CheckRAMRunLevel(6000);
    EXPECT_EQ(m_Resolution.RAMLevel, RAMRunLevel::Default);
    // 100 is the width of slot 0, the design that goes with the Default level.
    EXPECT_EQ(m_Resolution.DesignWidth, 100);
}

TEST_F(DynamicSetResolutionTest, ResumesApplyTheSameResolution) {
    engine::Screen screen(1080, 2340);
    ASSERT_TRUE(m_Resolution.SetDesignContentScale(screen, 3000));
    // The fit gives 720 x 1560 and the parity change makes the width 721. Were that change
    // repeated on each call, the width would not stay at 721 over the resumes below.
    const engine::Resolution first{721, 1560, true};
    EXPECT_EQ(screen.CurrentResolution(), first);
    for (int resume = 0; resume < 3; ++resume) {
        ASSERT_TRUE(m_Resolution.SetDesignContentScale(screen, 3000));
        EXPECT_EQ(screen.CurrentResolution(), first) << "resume " << resume;
    }
}

TEST_F(DynamicSetResolutionTest, WideEnoughDesignChangesNothing) {
    engine::Screen screen(640, 1136);
    EXPECT_FALSE(m_Resolution.SetDesignContentScale(screen, 3000));
    EXPECT_EQ(screen.CurrentResolution(), (engine::Resolution{640, 1136, false}));
    // The 720 design is wider than this 640 screen, so the call returns false before any scaled
    // width is kept.
    EXPECT_EQ(m_Resolution.ScaleWidth, 0);
}

}  // namespace
}  // namespace qk::main
