// Layer names and masks: built-in names, project names, unknown names, masks of several layers.
#include <gtest/gtest.h>

#include <string>

#include "runtime/engine/scene/LayerMask.h"

namespace engine {
namespace {

// Layer names are static state shared by the whole process, so the fixture names two layers before
// a test and resets the table afterwards.
class LayerMaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        LayerMask::SetLayerName(8, "Snake");
        LayerMask::SetLayerName(31, "Food");
    }
    void TearDown() override { LayerMask::ResetLayerNames(); }
};

TEST_F(LayerMaskTest, NamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Snake"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Missing"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);  // unnamed layers are not found by ""
    EXPECT_EQ(LayerMask::LayerToName(31), "Food");
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");

    const LayerMask mask = LayerMask::GetMask("Snake", std::string("Food"), "Missing");
    // Layer 31 uses the top bit of a 32-bit value, so the comparison is made unsigned. The unknown
    // name adds no bit and does not spoil the rest of the mask.
    EXPECT_EQ(static_cast<unsigned>(mask.value), (1u << 8) | (1u << 31));
    EXPECT_TRUE(mask.Contains(8));
    EXPECT_TRUE(mask.Contains(31));
    EXPECT_FALSE(mask.Contains(0));
    EXPECT_FALSE(mask.Contains(-1));
    EXPECT_EQ(LayerMask::GetMask(), 0);

    // An empty name takes the layer's name away, and the old one is no longer found.
    LayerMask::SetLayerName(8, "");
    EXPECT_EQ(LayerMask::NameToLayer("Snake"), -1);
}

}  // namespace
}  // namespace engine
