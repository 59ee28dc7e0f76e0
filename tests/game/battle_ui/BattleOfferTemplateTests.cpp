// The shipped templates of the revive offer, the time-up offer and the leave dialog, each instantiated
// on its own: every part the forms look up is there with its component, and nothing is logged as an
// error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle_ui/BackHomeForm.h"
#include "game/battle_ui/RebornForm.h"
#include "game/battle_ui/TimeUpForm.h"
#include "game/startup/GameEntry.h"
#include "game/ui/BaseFormShowAni.h"
#include "runtime/engine/assets/AssetSystem.h"
#include "runtime/engine/assets/templates/ObjectTemplate.h"
#include "runtime/engine/assets/templates/TemplateInstantiator.h"
#include "runtime/engine/scene/Scene.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "tests/game/ui/FormTestWorld.h"

namespace qk::main {
namespace {

// Runs one table of forms through a single world: for each row it builds the asset path from the
// form's name, loads and instantiates the template, then looks up the listed parts and checks them
// with Has. The three forms share the world's active scene, and the test destroys none of them
// between rows. The error count is taken anew for each row, so a failure is charged to the
// template that caused it.
enum class Kind { Object, Text, Image, Button };

// The asset is the bare form name, without folder or extension. The parts sit in a vector because
// the lists differ in length, from two for BackHomeForm to fifteen for RebornForm.
struct TemplateCase {
    const char* asset;
    std::vector<std::pair<const char*, Kind>> parts;
};

// Object passes for anything that exists; the other kinds need their component on that very
// object, not on a child.
bool Has(const engine::GameObject& object, Kind kind) {
    switch (kind) {
        case Kind::Object: return true;
        case Kind::Text: return object.GetComponent<engine::Text>() != nullptr;
        case Kind::Image: return object.GetComponent<engine::Image>() != nullptr;
        case Kind::Button: return object.GetComponent<engine::Button>() != nullptr;
    }
    return false;
}

TEST(BattleOfferTemplateTest, EachTemplateHoldsEveryPartItsFormLooksUp) {
    testing::FormTestWorld world{{}};
    // Paths start below the form's root and must match the template's object names letter for
    // letter, odd spellings such as Welght and Cion included. In TimeUpForm the two buttons sit
    // beside Contain, not under it.
    const TemplateCase cases[] = {
        {"RebornForm",
         {{"Contain/NormalNode", Kind::Object},
          {"Contain/NormalNode/Btn_Close", Kind::Button},
          {"Contain/NormalNode/BG_Plane/Rank/BG_Rank/Text_Rank", Kind::Text},
          {"Contain/NormalNode/BG_Plane/Welght/BG_WormWelght/Text_WormWelght", Kind::Text},
          {"Contain/NormalNode/BG_Plane/Gold/BG_Gained/Text_Gained", Kind::Text},
          {"Contain/NormalNode/BG_Plane/Duck/BG_Duck/Text_Duck", Kind::Text},
          {"Contain/NormalNode/BG_Plane/CountDownBg/Text_CountDown", Kind::Text},
          {"Contain/NormalNode/BG_Plane/CountDownBg/Image_CountDown", Kind::Image},
          {"Contain/NormalNode/Btn_RebornByCion", Kind::Button},
          {"Contain/NormalNode/Btn_RebornByCion/BtnLayout/Text_Number", Kind::Text},
          {"Contain/NormalNode/Btn_RebornByAD", Kind::Button},
          {"Contain/NormalNode/Btn_RebornByFree", Kind::Button},
          {"Contain/TeamNode/CountDownBg/Text_CountDown", Kind::Text},
          {"Contain/TeamNode/CountDownBg/Image_CountDown", Kind::Image},
          {"Contain/TeamNode/Button_Reborn", Kind::Button}}},
        {"TimeUpForm",
         {{"Btn_Close", Kind::Button},
          {"Btn_AD", Kind::Button},
          {"Contain/Rank/BG_Rank/Text_RankValue", Kind::Text},
          {"Contain/Weight/BG_Weight/Text_WeightValue", Kind::Text},
          {"Contain/Gained/BG_Gained/Text_GainedValue", Kind::Text},
          {"Contain/CountDownBg/Text_CountDown", Kind::Text}}},
        {"BackHomeForm", {{"Contain/Button_Yes", Kind::Button}, {"Contain/Button_No", Kind::Button}}},
    };
    engine::Scene& scene = world.World().Engine().Loop().ActiveScene();
    for (const TemplateCase& c : cases) {
        SCOPED_TRACE(c.asset);
        const int errors = static_cast<int>(world.Log().Errors().size());
        // For the first row this gives
        // Assets/GameMain/QKResources/UI/Battle/Prefabs/RebornForm.template.
        const std::string path = std::string("Assets/GameMain/QKResources/UI/Battle/Prefabs/") + c.asset + ".template";
        const auto* loaded = engine::AssetSystem::Current()->LoadNow<engine::ObjectTemplate>(path);
        ASSERT_NE(loaded, nullptr);
        engine::GameObject& form = engine::InstantiateTemplate(*loaded, *GameEntry::Registry, scene);
        EXPECT_NE(form.GetComponent<UGuiForm>(), nullptr);
        EXPECT_NE(form.GetComponent<BaseFormShowAni>(), nullptr) << "a pop-up shrinks away before it closes";
        for (const auto& [part, kind] : c.parts) {
            engine::Transform* found = form.transform().Find(part);
            // The null test comes first, so a missing part fails without being dereferenced and
            // the remaining parts are still checked.
            EXPECT_TRUE(found && Has(found->gameObject(), kind)) << part;
        }
        const std::vector<std::string> logged = world.Log().Errors();
        // On failure the newest logged error is printed. The empty check is needed because back()
        // on an empty vector is undefined.
        EXPECT_EQ(static_cast<int>(logged.size()), errors) << (logged.empty() ? "" : logged.back());
    }
}

}  // namespace
}  // namespace qk::main
