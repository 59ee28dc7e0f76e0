// The shipped templates of the tutorial (136), the trial offer (150) and the score-unlock pop-up (162),
// each instantiated on its own: every part its form looks up is there with the component it needs, the
// pop-ups animate their close, and nothing is logged as an error.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/battle_ui/GuideForm.h"
#include "game/battle_ui/TryUseForm.h"
#include "game/battle_ui/UnlockSkinForm.h"
#include "game/startup/GameEntry.h"
#include "game/ui/BaseFormShowAni.h"
#include "game/wardrobe/UISnakeEntity.h"
#include "runtime/engine/assets/AssetSystem.h"
#include "runtime/engine/assets/templates/ObjectTemplate.h"
#include "runtime/engine/assets/templates/TemplateInstantiator.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "tests/game/battle_ui/HudTestWorld.h"

namespace qk::main {
namespace {

using Check = std::function<bool(const engine::GameObject&)>;

// Runs one table of templates through the same steps: load, instantiate, test the root for its
// form component, then find and test each listed child. The tests are stored as predicates, so a
// row can ask for a component type through With or for mere presence through Node. All rows share
// one world, and each pass compares the error log only with its own starting count.
template <class T>
Check With() {
    return [](const engine::GameObject& object) { return object.GetComponent<T>() != nullptr; };
}
// Accepting any object is enough, because the predicate is called only after the path has been
// found and asserted non-null.
const Check Node = [](const engine::GameObject&) { return true; };

// The logic check is applied to the instantiated root, while the paths in parts are resolved from
// that root and may lead through several levels.
struct TemplateCase {
    const char* asset;
    Check logic;
    std::vector<std::pair<const char*, Check>> parts;
};

TEST(GuideAndSkinTemplateTest, EachTemplateHoldsEveryPartItsFormLooksUp) {
    testing::HudTestWorld world;
    // The asset name is only the file's stem; the loop adds the folder and the extension. A path
    // such as Contain/Button_Ad must match the template's node names exactly, and these differ
    // between the forms: the unlock pop-up uses Contain/Btn_Ad.
    const TemplateCase cases[] = {
        {"GuideForm", With<GuideForm>(),
         {{"TipNode/Tip1", Node}, {"TipNode/Tip2", Node}, {"TipNode/Tip3", Node}, {"TipNode/Tip4", Node},
          {"TipNode/Tip5", Node}, {"TipNode/Tip1/Text", With<engine::Text>()}, {"SpeedUpNode", Node},
          {"JoystickNode", Node}, {"MiniMapForm", Node}, {"MiniMapForm/MiniMapSelect", Node},
          {"Image_Mask", With<engine::Button>()}, {"Text_Tip", With<engine::Text>()}, {"ButtonSkip", With<engine::Button>()}}},
        {"TryUseForm", With<TryUseForm>(),
         {{"Contain/RawImageBg/SnakeNode", With<UISnakeEntity>()}, {"Contain/Button_Ad", With<engine::Button>()},
          {"Contain/Button_Later", With<engine::Button>()}}},
        {"UnlockSkinForm", With<UnlockSkinForm>(),
         {{"Contain/RawImageBg/SnakeNode", With<UnlockSnakeEntity>()}, {"Contain/Btn_Ad", With<engine::Button>()},
          {"Contain/Btn_Close", With<engine::Button>()}, {"Contain/Text_Slider", With<engine::Text>()}}},
    };
    for (const TemplateCase& c : cases) {
        SCOPED_TRACE(c.asset);
        // Counted again for each template, so errors from an earlier row are not reported against
        // this one.
        const std::size_t errors = world.Forms().Log().Errors().size();
        const std::string path = std::string("Assets/GameMain/QKResources/UI/Battle/Prefabs/") + c.asset + ".template";
        const auto* loaded = engine::AssetSystem::Current()->LoadNow<engine::ObjectTemplate>(path);
        ASSERT_NE(loaded, nullptr);
        engine::GameObject& form =
            engine::InstantiateTemplate(*loaded, *GameEntry::Registry, world.Forms().World().Engine().Loop().ActiveScene());
        EXPECT_TRUE(c.logic(form));
        for (const auto& [part, check] : c.parts) {
            const engine::Transform* found = form.transform().Find(part);
            // This ends the whole test, so the templates after the failing one are not tried; the
            // trace above names the one that failed.
            ASSERT_NE(found, nullptr) << part;
            EXPECT_TRUE(check(found->gameObject())) << part;
        }
        // The pop-ups shrink away before they close.
        if (form.GetComponentInChildren<UISnakeEntity>(true)) {
            // The requirement is chosen by finding a snake entity below the root, not by the
            // asset's name, so a new row with such a snake is held to it too.
            EXPECT_NE(form.GetComponent<BaseFormShowAni>(), nullptr);
        }
        EXPECT_EQ(world.Forms().Log().Errors().size(), errors) << "the template loads without errors";
    }
}

}  // namespace
}  // namespace qk::main
