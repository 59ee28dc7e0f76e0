// A layout carrying RacingItem loads through the game's UI registration: its index and body nodes come
// from the layout and point into each copy, and selecting changes nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/ui/RacingItem.h"
#include "game/ui/UIRegistration.h"
#include "runtime/engine/assets/templates/ComponentRegistry.h"
#include "runtime/engine/assets/templates/ObjectTemplate.h"
#include "runtime/engine/assets/templates/TemplateInstantiator.h"
#include "runtime/engine/core/FrameLoop.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/scene/Scene.h"
#include "runtime/engine/ui/UIRegistration.h"
#include "tests/support/LogRecorder.h"

namespace qk::main {
namespace {

// Takes a layout with one RacingItem from text to live objects: parsed, instantiated through the
// registry, then copied, with the same checks run on the original and the copy. Two of its body
// paths name nodes and the third names none, so resolved and empty references are covered
// together. The log recorder starts first and so hears what instantiating reports.
constexpr const char* kLayout = R"({
    "name": "Racing",
    "components": [{"type": "RacingItem", "fields": {"mIndex": 3, "mBodyList": ["Body/A", "Body/B", "Missing"]}}],
    "children": [{"name": "Body", "children": [{"name": "A"}, {"name": "B"}]}]
})";

TEST(RacingItemTest, ALayoutCarryingItLoadsWithItsIndexAndBodyNodes) {
    support::LogRecorder log;
    engine::ComponentRegistry registry;
    engine::RegisterUIComponents(registry, nullptr);
    RegisterUIFoundationComponents(registry);
    std::string error;
    std::vector<std::string> problems;
    const std::unique_ptr<engine::ObjectTemplate> layout =
        engine::ParseObjectTemplate(kLayout, "Assets/GameMain/QKResources/UI/Test/Racing.template", error, problems);
    ASSERT_TRUE(layout) << error;
    // The path that names nothing is no parsing problem; it comes up only when the layout is
    // instantiated and its nodes can be looked up.
    EXPECT_TRUE(problems.empty());

    engine::FrameLoop loop;
    engine::GameObject& root = engine::InstantiateTemplate(*layout, registry, loop.ActiveScene());
    engine::GameObject& copy = engine::Instantiate(root);
    for (engine::GameObject* shown : {&root, &copy}) {
        RacingItem* item = shown->GetComponent<RacingItem>();
        ASSERT_NE(item, nullptr) << "the registry knows the type";
        EXPECT_EQ(item->mIndex, 3);
        // The unresolved entry keeps its place, so positions in the list still match those in the
        // layout.
        ASSERT_EQ(item->mBodyList.size(), 3u);
        EXPECT_EQ(item->mBodyList[0].Get(), shown->transform().Find("Body/A"));
        EXPECT_EQ(item->mBodyList[1].Get(), shown->transform().Find("Body/B"));
        EXPECT_EQ(item->mBodyList[2].Get(), nullptr) << "a path naming nothing leaves its entry empty";
        // 1 differs from the loaded index of 3, so a Select that stored its argument would show
        // below.
        item->Select(1);
        EXPECT_EQ(item->mIndex, 3);
    }
    // Only the missing body node is reported.
    const std::vector<std::string> errors = log.Errors();
    for (const std::string& line : errors) EXPECT_NE(line.find("Missing"), std::string::npos) << line;
    // One error for two objects: making the copy does not report the missing node again.
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace qk::main
