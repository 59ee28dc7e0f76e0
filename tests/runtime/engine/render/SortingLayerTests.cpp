// Sorting layers: name and id lookup, draw places following the list order, ids that survive a
// reorder, and bad names in the project list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/engine/render/SortingLayer.h"
#include "tests/support/LogRecorder.h"

namespace engine {
namespace {

// Checks the layer table that SortingLayer keeps behind static calls: each test installs a list
// with SetLayers and then queries it by name, by id or by draw place. That table outlives a test,
// so TearDown resets it, and a list installed by one test does not reach the next. Ids and places
// are tested as separate things: a place is a position in the current list, while an id stays with
// its name from one list to another.
class SortingLayerTest : public testing::Test {
protected:
    void TearDown() override { SortingLayer::ResetLayers(); }
};

TEST_F(SortingLayerTest, LooksUpNamesIdsAndPlaces) {
    const std::vector<std::string> layers{"Default", "Map", "Food", "Prop", "Top"};
    ASSERT_TRUE(SortingLayer::SetLayers(layers));
    EXPECT_EQ(SortingLayer::LayerNames(), layers);
    // The id is only required to be non-negative, not equal to the place; the lookups must agree
    // with each other.
    for (int place = 0; place < static_cast<int>(layers.size()); ++place) {
        const std::string& name = layers[static_cast<std::size_t>(place)];
        const int id = SortingLayer::NameToID(name);
        ASSERT_GE(id, 0) << name;
        EXPECT_EQ(SortingLayer::IDToName(id), name);
        EXPECT_EQ(SortingLayer::GetLayerValueFromID(id), place) << name;
        EXPECT_EQ(SortingLayer::GetLayerValueFromName(name), place) << name;
    }
    EXPECT_EQ(SortingLayer::NameToID("Default"), SortingLayer::kDefaultId);
    // An unknown name can be told from Default only by its id, -1, since its draw place is 0 as
    // well.
    EXPECT_EQ(SortingLayer::NameToID("Nope"), -1);
    EXPECT_EQ(SortingLayer::IDToName(99), "");
    EXPECT_EQ(SortingLayer::GetLayerValueFromName("Nope"), 0) << "unknown layers draw as Default";
}

TEST_F(SortingLayerTest, ReorderKeepsIdsAndDroppedLayersFallBackToDefault) {
    ASSERT_TRUE(SortingLayer::SetLayers(std::vector<std::string>{"Default", "Food", "Prop"}));
    // Both ids are taken under the first list, so the checks below compare them across three later
    // lists.
    const int food = SortingLayer::NameToID("Food");
    const int prop = SortingLayer::NameToID("Prop");

    // "Default" may sit anywhere; a list without it gets it first.
    ASSERT_TRUE(SortingLayer::SetLayers(std::vector<std::string>{"Prop", "Default", "Food"}));
    EXPECT_EQ(SortingLayer::NameToID("Food"), food);
    EXPECT_EQ(SortingLayer::GetLayerValueFromID(prop), 0);
    EXPECT_EQ(SortingLayer::GetLayerValueFromID(SortingLayer::kDefaultId), 1);
    EXPECT_EQ(SortingLayer::GetLayerValueFromID(food), 2);

    ASSERT_TRUE(SortingLayer::SetLayers(std::vector<std::string>{"Food"}));
    EXPECT_EQ(SortingLayer::LayerNames(), (std::vector<std::string>{"Default", "Food"}));
    EXPECT_FALSE(SortingLayer::IsValid(prop));
    EXPECT_EQ(SortingLayer::GetLayerValueFromID(prop), 0) << "a dropped layer's id draws as Default";

    ASSERT_TRUE(SortingLayer::SetLayers(std::vector<std::string>{"Default", "Food", "Prop"}));
    EXPECT_EQ(SortingLayer::NameToID("Prop"), prop) << "a layer added again gets its old id";
}

TEST_F(SortingLayerTest, SkipsEmptyAndRepeatedNames) {
    support::LogRecorder log;
    // False does not mean the list was refused: of five entries the empty one and the second
    // "Food" are dropped, and the other three are installed in order.
    EXPECT_FALSE(SortingLayer::SetLayers(std::vector<std::string>{"Default", "", "Food", "Food", "Top"}));
    EXPECT_EQ(SortingLayer::LayerNames(), (std::vector<std::string>{"Default", "Food", "Top"}));
    EXPECT_EQ(log.Errors().size(), 2u) << "one error per skipped name";
}

}  // namespace
}  // namespace engine
