// Data nodes: paths with every separator, typed values that are not converted, and removal of subtrees.
// Each case checks through the component's public paths only.
#include <gtest/gtest.h>

#include "runtime/appfw/datanode/DataNodeComponent.h"

namespace appfw {
namespace {

TEST(DataNodeComponent, PathsWithAnySeparatorReachTheSameNode) {
    DataNodeComponent nodes;
    nodes.SetData<int>("Player.Skin.Id", 7);
    const char* paths[] = {"Player.Skin.Id", "Player/Skin/Id", "Player\\Skin.Id", "/Player//Skin/Id/"};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        ASSERT_NE(nodes.GetNode(path), nullptr);
        EXPECT_EQ(nodes.GetNode(path), nodes.GetNode("Player.Skin.Id"));
        EXPECT_EQ(nodes.GetData<int>(path), 7);
    }
    EXPECT_EQ(nodes.GetNode("Player.Skin.Id")->FullName(), "Player.Skin.Id");
    EXPECT_EQ(nodes.GetNode(""), &nodes.Root());
    EXPECT_EQ(nodes.Root().ChildCount(), 1);
}

TEST(DataNodeComponent, ValuesAreTypedAndMissingOnesGiveTheDefault) {
    DataNodeComponent nodes;
    nodes.SetData<float>("Battle.Zoom", 1.5f);
    nodes.SetData<bool>("Battle.Paused", true);
    nodes.SetData("Battle.Mode", "Endless");
    EXPECT_FLOAT_EQ(nodes.GetData<float>("Battle.Zoom"), 1.5f);
    EXPECT_EQ(nodes.GetData<int>("Battle.Zoom", -1), -1);  // a float is not read as an int
    EXPECT_TRUE(nodes.GetData<bool>("Battle.Paused"));
    EXPECT_EQ(nodes.GetData<std::string>("Battle.Mode"), "Endless");
    EXPECT_EQ(nodes.GetData<std::string>("Battle.Missing", "none"), "none");
    EXPECT_EQ(nodes.GetNode("Battle.Missing"), nullptr);  // reading creates nothing
    EXPECT_FALSE(nodes.GetNode("Battle")->HasData());
}

TEST(DataNodeComponent, RemovingANodeTakesItsSubtree) {
    DataNodeComponent nodes;
    nodes.SetData<int>("A.B.C", 1);
    nodes.SetData<int>("A.D", 2);
    EXPECT_TRUE(nodes.RemoveNode("A/B"));
    EXPECT_EQ(nodes.GetNode("A.B.C"), nullptr);
    EXPECT_EQ(nodes.GetData<int>("A.D"), 2);
    EXPECT_FALSE(nodes.RemoveNode("A.B"));
    EXPECT_TRUE(nodes.RemoveNode(""));  // the root is cleared, not removed
    EXPECT_EQ(nodes.Root().ChildCount(), 0);
}

}  // namespace
}  // namespace appfw
