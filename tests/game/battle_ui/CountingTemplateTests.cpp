// The shipped templates of the results screen and the victory splash, each instantiated on its own:
// every child the forms, their panels and the upgrade rows look up is there with its component, and
// nothing is logged as an error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle_ui/CountingForm.h"
#include "game/battle_ui/CountingWinForm.h"
#include "game/startup/GameEntry.h"
#include "game/ui/LanguageChange.h"
#include "runtime/engine/assets/AssetSystem.h"
#include "runtime/engine/assets/templates/ObjectTemplate.h"
#include "runtime/engine/assets/templates/TemplateInstantiator.h"
#include "runtime/engine/scene/Scene.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "runtime/engine/ui/widgets/Slider.h"
#include "tests/game/ui/FormTestWorld.h"

namespace qk::main {
namespace {

// Instantiates a shipped template in a test world and walks a list of child paths, each paired
// with the kind of component expected there. A kind is turned into a component lookup by Has, and
// ExpectParts applies it to the object found at each path. Both tests count the logged errors
// before instantiating and compare again at the end, so a template that loads with a complaint
// fails even when its parts are all present.
enum class Kind { Object, Text, Language, Button, Slider, Image };

// Object asks for no component, because the caller has already found the node. Language needs both
// LanguageChange and Text on the same object. The final return covers a value outside the
// enumerators, which the switch lets through.
bool Has(const engine::GameObject& object, Kind kind) {
    switch (kind) {
        case Kind::Object: return true;
        case Kind::Text: return object.GetComponent<engine::Text>() != nullptr;
        case Kind::Language: return object.GetComponent<LanguageChange>() && object.GetComponent<engine::Text>();
        case Kind::Button: return object.GetComponent<engine::Button>() != nullptr;
        case Kind::Slider: return object.GetComponent<engine::Slider>() != nullptr;
        case Kind::Image: return object.GetComponent<engine::Image>() != nullptr;
    }
    return false;
}

struct PartCase {
    std::string path;
    Kind kind;
};

class CountingTemplateTest : public ::testing::Test {
protected:
    // The load is synchronous, so the template can be instantiated in the same call. The new
    // object goes into the active scene of the fixture's world, and the reference is therefore
    // only good while that world lives. The null check is an EXPECT because a fatal ASSERT needs a
    // function returning void.
    engine::GameObject& Instantiate(const std::string& path) {
        const auto* loaded = engine::AssetSystem::Current()->LoadNow<engine::ObjectTemplate>(path);
        EXPECT_NE(loaded, nullptr) << path;
        return engine::InstantiateTemplate(*loaded, *GameEntry::Registry, m_World.World().Engine().Loop().ActiveScene());
    }
    // A missing path ends this helper at once, leaving later parts unchecked, but the calling test
    // still goes on to its error count. A wrong component is only recorded, and the walk
    // continues.
    static void ExpectParts(const engine::GameObject& root, const std::vector<PartCase>& parts) {
        for (const PartCase& part : parts) {
            const engine::Transform* found = root.transform().Find(part.path);
            ASSERT_NE(found, nullptr) << part.path;
            EXPECT_TRUE(Has(found->gameObject(), part.kind)) << part.path;
        }
    }

    testing::FormTestWorld m_World{{}};
};

TEST_F(CountingTemplateTest, TheResultsTemplateHoldsEveryPartItLooksUp) {
    // Taken after the world is set up, so errors logged by the start-up itself are not blamed on
    // the template.
    const auto errors = m_World.Log().Errors().size();
    engine::GameObject& form = Instantiate("Assets/GameMain/QKResources/UI/Battle/Prefabs/CountingForm.template");
    EXPECT_NE(form.GetComponent<CountingForm>(), nullptr);
    std::vector<PartCase> parts = {
        {"Contain/Btn_Home", Kind::Button}, {"Contain/Btn_ReStart", Kind::Button}, {"Contain/Btn_Ad", Kind::Button},
        {"Contain/Btn_Ad/BtnLayout", Kind::Object}, {"Contain/Btn_Ad/BtnLayout/Text_number", Kind::Text},
        {"Contain/Btn_Ad/DuckLayout", Kind::Object}, {"Contain/Btn_Ad/Text", Kind::Text},
        {"Contain/GoldNode/Text_Gold", Kind::Text}, {"Contain/GoldNode/GoldAddBtn", Kind::Button},
        {"Contain/ContentNode/UpgradeNode", Kind::Object},
    };
    // Each group keeps its node path as a prefix ending in a slash, so adding "Rank/Text_Rank"
    // gives the full path from the form's root.
    const std::string normal = "Contain/ContentNode/NormalNode/";
    for (const char* text : {"Rank/Text_Rank", "Score/Text_Score", "Kill/Text_Kill", "Gold/Text_Gold"}) parts.push_back({normal + text, Kind::Text});
    const std::string event = "Contain/ContentNode/ActivityNode/";
    for (const char* text : {"Rank/Text_Rank", "DuckNum/Text_Num", "Kill/Text_Kill"}) parts.push_back({event + text, Kind::Text});
    const std::string team = "Contain/ContentNode/TeamNode/";
    parts.push_back({team + "Grid/CountingItem", Kind::Image});
    parts.push_back({team + "Grid/CountingItem/Image_Rank", Kind::Image});
    for (const char* text : {"Text_Rank", "Text_Name", "Text_Score", "Text_Kill"}) parts.push_back({team + "Grid/CountingItem/" + text, Kind::Text});
    parts.push_back({team + "Harvest/Image_Rank", Kind::Image});
    parts.push_back({team + "Harvest/Text_Number", Kind::Text});
    const std::string league = "Contain/ContentNode/RankNode/";
    for (const char* text : {"EntryFee/Text_EntryFee", "Kill/Text_Kill", "Rank/Text_Rank", "Score/Text_Score", "Slider/Text_Slider",
                             "Slider/LeftRank/Text_Score", "Slider/RightRank/Text_Score", "Compleate/Text_Score"})
        parts.push_back({league + text, Kind::Text});
    // The two titles are held to the stricter kind: a plain Text without LanguageChange would fail
    // here, while the value texts above need only Text.
    parts.push_back({league + "Kill/Text_Title", Kind::Language});
    parts.push_back({league + "Rank/Text_Title", Kind::Language});
    parts.push_back({league + "Slider/SliderBg", Kind::Slider});
    parts.push_back({league + "Slider/LeftRank/RankIcon", Kind::Image});
    parts.push_back({league + "Slider/RightRank/RankIcon", Kind::Image});
    const engine::Transform* rows = form.transform().Find("Contain/ContentNode/UpgradeNode");
    ASSERT_NE(rows, nullptr);
    // The count is pinned before the loop, since the loop runs over whatever children exist and
    // would pass with too few rows.
    EXPECT_EQ(rows->ChildCount(), 5);
    for (int i = 0; i < rows->ChildCount(); ++i) {
        // Rows are looked up by name, and their names are their indices: with five rows the paths
        // run from UpgradeNode/0/ to UpgradeNode/4/. Renaming a row breaks the lookup even if its
        // position stays the same.
        const std::string row = "Contain/ContentNode/UpgradeNode/" + std::to_string(i) + "/";
        parts.insert(parts.end(), {{row + "Icon", Kind::Button}, {row + "Icon/HintMark", Kind::Image}, {row + "Icon/HintNode/Hint", Kind::Text},
                                   {row + "SliderText", Kind::Text}, {row + "GoldBuyBtn", Kind::Button},
                                   {row + "GoldBuyBtn/BtnLayout/Text_Number", Kind::Text}, {row + "AdBtn", Kind::Button},
                                   {row + "MaxTip", Kind::Object}, {row + "UpGradeMark", Kind::Object}});
        // The pips are counted here directly, as their number matters and not their names. This
        // path is relative to the UpgradeNode, unlike the ones collected in parts, which start at
        // the form.
        const engine::Transform* pips = rows->Find(std::to_string(i) + "/Progress");
        ASSERT_NE(pips, nullptr);
        EXPECT_EQ(pips->ChildCount(), 10) << "row " << i;
    }
    // Nothing collected above is tested until this call, so the list must be complete by now.
    ExpectParts(form, parts);
    EXPECT_EQ(m_World.Log().Errors().size(), errors) << "the template loads without errors";
}

TEST_F(CountingTemplateTest, TheSplashTemplateHoldsThePictureAndTheRibbon) {
    const auto errors = m_World.Log().Errors().size();
    engine::GameObject& form = Instantiate("Assets/GameMain/QKResources/UI/Battle/Prefabs/CountingWinForm.template");
    EXPECT_NE(form.GetComponent<CountingWinForm>(), nullptr);
    // The ribbon is asked for as a bare node, so only its path is fixed; the picture must also
    // carry an Image.
    ExpectParts(form, {{"Contain/Image", Kind::Image}, {"Contain/ContentNode/eff_Victoryribbon", Kind::Object}});
    EXPECT_EQ(m_World.Log().Errors().size(), errors);
}

}  // namespace
}  // namespace qk::main
