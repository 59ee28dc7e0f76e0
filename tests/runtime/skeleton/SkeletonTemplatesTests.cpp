// The animated components read from object templates: the data file loaded once for every copy, the
// clip that starts at once, and a missing or broken file reported with the template's place.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/engine/assets/AssetFolder.h"
#include "runtime/engine/assets/AssetSystem.h"
#include "runtime/engine/assets/templates/ComponentRegistry.h"
#include "runtime/engine/assets/templates/ObjectTemplate.h"
#include "runtime/engine/assets/templates/TemplateInstantiator.h"
#include "runtime/engine/core/FrameLoop.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/skeleton/SkeletonComponent.h"
#include "runtime/skeleton/SkeletonTemplates.h"
#include "tests/runtime/engine/assets/AssetTestSupport.h"
#include "tests/runtime/skeleton/SkeletonTestData.h"

namespace skeleton::test {
namespace {

// Takes object templates along the whole path, from JSON text to parsed template to game object in
// the active scene, with the skeleton files read from a scratch folder. The fixture writes the
// files and registers the components before a test body runs, and Make then builds one object per
// call. Registry, asset system and parsed templates are shared by all objects of one test, so a
// file loaded or refused for one object affects what the next one sees.
constexpr const char* kFacePath = "Assets/GameMain/Anim/Face.json";

class SkeletonTemplates : public ::testing::Test {
protected:
    SkeletonTemplates() {
        temp.Write(kFacePath, kFaceJson);
        // This parses as JSON, but "animations" is a number where Face.json has an array, so the
        // failure comes from the skeleton checks and not from JSON syntax.
        temp.Write("Assets/GameMain/Anim/Broken.json", "{\"animations\": 3}");
        RegisterSkeletonComponents(registry, assets);
    }
    // Fields is pasted into the JSON unescaped, so it must be a complete JSON object.
    engine::GameObject& Make(const std::string& fields, const char* type = "SkeletonAnimation") {
        const std::string json = std::string(R"({"name": "Face", "components": [{"type": ")") + type +
                                 R"(", "fields": )" + fields + "}]}";
        std::string error;
        std::vector<std::string> problems;
        // The path is only a label, as no such file is written; the failure test looks for it in
        // the logged errors.
        templates.push_back(engine::ParseObjectTemplate(json, "Assets/GameMain/Face.template", error, problems));
        EXPECT_TRUE(templates.back()) << error;
        return engine::InstantiateTemplate(*templates.back(), registry, loop.ActiveScene());
    }

    engine::test::TempFolder temp;
    engine::MainThreadQueue queue;
    // Must stay below temp and queue: members are built in declaration order and this initializer
    // uses both.
    engine::AssetSystem assets{std::make_unique<engine::AssetFolder>(temp.Path()), nullptr, queue};
    engine::ComponentRegistry registry;
    engine::FrameLoop loop;
    std::vector<std::unique_ptr<engine::ObjectTemplate>> templates;
};

TEST_F(SkeletonTemplates, EveryCopySharesTheDataAndStartsItsClip) {
    engine::GameObject& first =
        Make(R"({"skeleton": "Assets/GameMain/Anim/Face.json", "animation": "Eat", "loop": false, "clock": "real"})");
    engine::GameObject& second = Make(R"({"skeleton": "Assets/GameMain/Anim/Face.json", "timeScale": 2})");
    auto* a = first.GetComponent<SkeletonAnimation>();
    auto* b = second.GetComponent<SkeletonAnimation>();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(a->Data(), nullptr);
    // Compares pointers, not contents, so two equal copies loaded separately would fail here.
    EXPECT_EQ(a->Data(), b->Data());
    EXPECT_EQ(a->State().AnimationName(a->State().Current()), "Eat");
    EXPECT_EQ(a->Clock(), AnimationClock::Real);
    EXPECT_TRUE(b->State().Current().IsEmpty());
    EXPECT_FLOAT_EQ(b->State().TimeScale(), 2.0f);
    // A different component type gets the same data pointer too, so the sharing goes by file and
    // not by component.
    engine::GameObject& canvas = Make(R"({"skeleton": "Assets/GameMain/Anim/Face.json"})", "SkeletonGraphic");
    ASSERT_NE(canvas.GetComponent<SkeletonGraphic>(), nullptr);
    EXPECT_EQ(canvas.GetComponent<SkeletonGraphic>()->Data(), a->Data());
}

TEST_F(SkeletonTemplates, AMissingOrBrokenFileShowsNothingAndSaysWhere) {
    engine::test::LogCapture log;
    struct Case {
        const char* fields;
        const char* fragment;
    };
    const Case cases[] = {
        {R"({"skeleton": "Assets/GameMain/Anim/Missing.json"})", "can not be loaded"},
        {R"({"skeleton": "Assets/GameMain/Anim/Broken.json", "animation": "Eat"})", "not valid skeleton data"},
        {R"({"skeleton": "Assets/GameMain/Anim/Face.json", "clock": "wall"})", "clock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        log.Clear();
        engine::GameObject& object = Make(c.fields);
        // The component is added even when its fields fail; the fault shows up in the log alone.
        ASSERT_NE(object.GetComponent<SkeletonAnimation>(), nullptr);
        EXPECT_TRUE(log.HasError({"Face.template", c.fragment})) << ::testing::PrintToString(log.Errors());
    }
    // A broken file is read and reported once, however many objects name it.
    log.Clear();
    // Relies on the second case above having already loaded Broken.json through the same asset
    // system.
    Make(R"({"skeleton": "Assets/GameMain/Anim/Broken.json"})");
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

}  // namespace
}  // namespace skeleton::test
