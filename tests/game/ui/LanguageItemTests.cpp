// A language row of the settings list: its name and mark, a tap on another language asking for the
// switch on notice 7000, a tap on the current one asking for nothing, and the mark following a switch.
#include <gtest/gtest.h>

#include <vector>

#include "framework/core/QKNotification.h"
#include "game/data/ConstantNotification.h"
#include "game/ui/LanguageItem.h"
#include "runtime/engine/scene/Scene.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "tests/game/ui/FormTestWorld.h"

namespace qk::main {
namespace {

std::vector<int> g_Asked;

void Record(appfw::EventSender, const QKEventArgs& e) {
    if (e.EventType == Constant::Notification::SelectLanguage) g_Asked.push_back(std::any_cast<int>(e.UserData));
}

TEST(LanguageItemTest, ShowsItsRowAndAsksOnlyForAnotherLanguage) {
    testing::FormTestWorld world({});
    g_Asked.clear();
    QKNotification::AddNotification(Constant::Notification::EventId_Setting, &Record);
    engine::Scene& scene = world.World().Scene().GetScene();
    engine::GameObject& row = scene.CreateGameObject("Row", &world.World().Scene().transform());
    row.AddComponent<engine::Button>();
    engine::GameObject& mark = scene.CreateGameObject("ImageSelect", &row.transform());
    engine::Text& name = scene.CreateGameObject("TextName", &row.transform()).AddComponent<engine::Text>();
    row.SetActive(false);

    LanguageItem item(row.transform());
    item.SetData(std::any(LanguageItemData(3, false, "icon", "Français")));
    EXPECT_TRUE(row.ActiveSelf());
    EXPECT_EQ(name.GetText(), "Français");
    EXPECT_FALSE(mark.ActiveSelf());

    row.GetComponent<engine::Button>()->Press();
    item.RefreshSelect(3);
    EXPECT_TRUE(mark.ActiveSelf());
    row.GetComponent<engine::Button>()->Press();  // the current language: nothing is asked
    world.Frames(1);
    EXPECT_EQ(g_Asked, std::vector<int>{3});
    item.RefreshSelect(2);
    EXPECT_FALSE(mark.ActiveSelf());
    QKNotification::RemoveNotification(Constant::Notification::EventId_Setting, &Record);
    engine::Destroy(&row);
}

}  // namespace
}  // namespace qk::main
