// The settings pop-up over the real templates: every switch, the food and the map choice flipped,
// stored and read back by a new start; the pages and the map list with its bounds; a language switch
// re-localising the screens that are open; the privacy page and its way out to the browser; and, in a
// build with the development tools, the hidden developer access and the developer panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/core/KeyValueSettingHelper.h"
#include "framework/core/QKConfigComponent.h"
#include "framework/core/QKNotification.h"
#include "game/data/ConstantNotification.h"
#include "game/menus/PrivacyForm.h"
#include "game/menus/SettingForm.h"
#include "game/progression/PlayerService.h"
#include "game/progression/PropService.h"
#include "game/sdk/SDKManager.h"
#include "runtime/engine/device/Clipboard.h"
#include "runtime/engine/device/SystemBrowser.h"
#include "runtime/engine/storage/KeyValueStore.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "tests/game/menus/HomeTestWorld.h"
#include "tests/game/ui/FormTestWorld.h"
#include "tests/support/TempFolder.h"

namespace qk::main::testing {
namespace {

// The same number serves as node suffix and as toggle index, so Switch_3 has to stand for toggle
// 3. Index 5 is the vibration switch.
constexpr int kSwitches = 6;
// Ends in a slash, so page paths are appended directly. The page buttons under Contain/BtnNode lie
// outside it and are written out in full.
const std::string Pages = "Contain/PanelBg/";

std::string Switch(int i) { return Pages + "SettingNode/Switch_" + std::to_string(i); }

// Asks for the whole parent chain, so an active node under a hidden page counts as not shown. A
// missing path also fails the test, which keeps a mistyped path from passing an EXPECT_FALSE on
// the returned false.
bool Shown(const UGuiForm& form, const std::string& path) {
    const engine::Transform* node = form.transform().Find(path);
    EXPECT_NE(node, nullptr) << path;
    return node && node->gameObject().ActiveInHierarchy();
}

// A fatal assertion inside a helper leaves only the helper: after a failed press the calling test
// still runs on.
void Press(const UGuiForm& form, const std::string& path) { ASSERT_TRUE(HomeTestWorld::Press(form, path)) << path; }

// A missing node or text component gives a placeholder holding the path, so the caller's
// comparison fails with a readable message instead of following a null pointer.
std::string TextAt(const UGuiForm& form, const std::string& path) {
    const engine::Transform* node = form.transform().Find(path);
    const engine::Text* text = node ? node->gameObject().GetComponent<engine::Text>() : nullptr;
    return text ? text->GetText() : "<no text at " + path + ">";
}

// Null when the form did not open or has another type. After closing and opening again the tests
// take the pointer anew rather than keep the old one.
SettingForm* OpenSettings(FormTestWorld& world) {
    world.Open(UIFormId::SettingForm);
    return dynamic_cast<SettingForm*>(world.Form(UIFormId::SettingForm));
}

// Two worlds run one after the other over the same settings file. The first changes everything,
// and the second may only read it back before it presses anything.
TEST(SettingFormRestart, EverySwitchTheFoodAndTheMapSurviveARestart) {
    support::TempFolder folder;
    const std::filesystem::path file = folder.Path() / engine::KeyValueStore::FileName;
    std::vector<bool> before;
    {
        // Declared before the world whose settings helper is built on it, so it is destroyed after
        // that world.
        engine::KeyValueStore store;
        ASSERT_TRUE(store.Open(file));
        FormTestWorld world({}, std::make_unique<KeyValueSettingHelper>(store));
        SettingForm* form = OpenSettings(world);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(world.Log().Errors(), std::vector<std::string>{}) << "the template holds every part the form finds";
        PlayerService& players = PlayerService::Instance();
        EXPECT_TRUE(players.GetSettingToggleByIndex(5)) << "vibration is on for a player who never touched it";
        for (int i = 0; i < kSwitches; ++i) {
            SCOPED_TRACE(i);
            // The state is taken before the press and kept for the second start, so the test
            // depends on no default except that of vibration.
            before.push_back(players.GetSettingToggleByIndex(i));
            EXPECT_EQ(Shown(*form, Switch(i) + "/On"), before.back());
            Press(*form, Switch(i));
            EXPECT_NE(players.GetSettingToggleByIndex(i), before.back());
            EXPECT_NE(Shown(*form, Switch(i) + "/On"), before.back());
        }
        // Music twice: back where it was, and the second press is stored too.
        Press(*form, Switch(0));
        // Together with the press in the loop this is the third one on switch 0. An odd number
        // leaves it opposite to before[0], so the second start can check it like the other five.
        Press(*form, Switch(0));
        Press(*form, "Contain/BtnNode/Button_Food");
        Press(*form, Pages + "FoodNode/Food_0");  // the cake set, the lowest food type
        EXPECT_TRUE(Shown(*form, Pages + "FoodNode/Food_0/Select"));
        EXPECT_FALSE(Shown(*form, Pages + "FoodNode/Food_2/Select"));
        ASSERT_GE(form->MapItems().size(), 3u);
        // Position 2 holds map 3, since map ids start at 1. That is the id the second start
        // expects.
        form->MapItems()[2]->OnBgBtnClick();
        EXPECT_EQ(players.userData.mMapID, form->MapItems()[2]->MapID());
        // The quit is signalled while the world and its store still exist. The block then ends and
        // destroys both before the second start opens the same file.
        world.World().Engine().Loop().NotifyApplicationQuit();
    }
    engine::KeyValueStore store;
    ASSERT_TRUE(store.Open(file));
    FormTestWorld world({}, std::make_unique<KeyValueSettingHelper>(store));
    SettingForm* form = OpenSettings(world);
    ASSERT_NE(form, nullptr);
    for (int i = 0; i < kSwitches; ++i) {
        SCOPED_TRACE(i);
        // Each switch was pressed an odd number of times, so the value read back must differ from
        // the one first seen. A lost write would give the old value and fail here.
        EXPECT_NE(PlayerService::Instance().GetSettingToggleByIndex(i), before[static_cast<std::size_t>(i)]);
        EXPECT_NE(Shown(*form, Switch(i) + "/On"), before[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(PlayerService::Instance().userData.mFoodType, 0);
    // The food page has to be opened first, because Shown is false for anything on a hidden page.
    Press(*form, "Contain/BtnNode/Button_Food");
    EXPECT_TRUE(Shown(*form, Pages + "FoodNode/Food_0/Select"));
    EXPECT_EQ(PlayerService::Instance().userData.mMapID, 3);
    // The map page is not open here, so the mark's own active flag is read. Shown would report
    // false for both cells.
    EXPECT_TRUE(form->MapItems()[2]->transform().Find("Select")->gameObject().ActiveSelf());
    EXPECT_FALSE(form->MapItems()[1]->transform().Find("Select")->gameObject().ActiveSelf());
}

// The steps share one world and build on each other: the map chosen in one part is the starting
// state of the next, and the error count covers everything up to that point.
TEST(SettingForm, PagesTheMapListItsBoundsAndTheCopiedAddress) {
    FormTestWorld world{{}};
    SettingForm* form = OpenSettings(world);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->CurrentTab(), SettingForm::SettingTab);
    EXPECT_FALSE(Shown(*form, Pages + "SettingNode/CMP/Button")) << "no consent obtained on the desktop";
    Press(*form, "Contain/BtnNode/Button_Map");
    EXPECT_TRUE(Shown(*form, Pages + "MapNode"));
    EXPECT_FALSE(Shown(*form, Pages + "SettingNode"));
    EXPECT_TRUE(Shown(*form, "Contain/BtnNode/Button_Map/Image_Select"));
    EXPECT_TRUE(Shown(*form, "BgImage/MapBgPreview"));

    // One cell per offered row, in table order (the shipped table offers rows 1..10 of 14).
    const auto& cells = form->MapItems();
    ASSERT_EQ(cells.size(), 10u);
    PlayerService& players = PlayerService::Instance();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Position and map id differ by one: cell 4 has index 4 and map 5. The later checks on
        // cells and on mMapID rely on this.
        EXPECT_EQ(cells[i]->GetIndex(), static_cast<int>(i));
        EXPECT_EQ(cells[i]->MapID(), static_cast<int>(i) + 1);
    }
    const auto marked = [&](std::size_t i) { return cells[i]->transform().Find("Select")->gameObject().ActiveSelf(); };
    // Cell 8 is map 9. Like the mark above, this is read again at each call, so it reflects the
    // state at that moment.
    const auto holidayMarker = [&] { return cells[8]->transform().Find("Red")->gameObject().ActiveSelf(); };
    // A new player's map is 2, hence the mark on cell 1 and none on cell 0.
    EXPECT_EQ(players.userData.mMapID, 2);
    EXPECT_TRUE(marked(1)) << "the current map is marked on opening";
    EXPECT_FALSE(marked(0));
    EXPECT_TRUE(holidayMarker()) << "the holiday map until its pack is taken";

    // The current map's cell stores the same map again; another moves the mark.
    cells[1]->OnBgBtnClick();
    EXPECT_EQ(form->SelectIndex(), 1);
    cells[4]->OnBgBtnClick();
    EXPECT_EQ(players.userData.mMapID, 5);
    EXPECT_TRUE(marked(4));
    EXPECT_FALSE(marked(1));

    // A position the table lacks leaves the map as it is; so does the holiday pack being taken.
    form->RefreshMapSelect(14);
    // The two calls try both ends. With 14 rows the positions run from 0 to 13, so 14 is the first
    // past the end and -1 the one before the start.
    form->OnMapNodeSelect(-1);
    EXPECT_EQ(players.userData.mMapID, 5);
    // One logged error for each rejected position. The exact count also shows that nothing earlier
    // in this test logged an error.
    EXPECT_EQ(world.Log().Errors().size(), 2u);
    players.userData.christmasGift = true;
    // The flag is set by hand and the event pushed afterwards, so a listener finds the pack
    // already taken. The two frames give the event time to be handled before the map is checked.
    QKNotification::Push(nullptr, Constant::Notification::EventId_Home, Constant::Notification::HomeGetChristmas);
    world.Frames(2);
    EXPECT_EQ(players.userData.mMapID, 5) << "taking the pack does not switch the map";

    // The contact page copies the configured address and says so.
    Press(*form, "Contain/BtnNode/Button_Contact");
    EXPECT_EQ(TextAt(*form, Pages + "ContactNode/MailItem/Text_Mail"), "support@snake-arena.example");
    Press(*form, Pages + "ContactNode/MailItem/Button_Copy");
    world.Settle();
    EXPECT_EQ(engine::Clipboard::GetText(), "support@snake-arena.example");
    EXPECT_TRUE(UIExtension::HasUIForm(world.UI(), static_cast<int>(UIFormId::MsgDialogForm)));

    // Every opening starts on the settings page with no map chosen yet.
    UIExtension::CloseUIForm(world.UI(), UIFormId::SettingForm);
    // Lets the closing finish, so that the next call is a real new opening.
    world.Frames(2);
    form = OpenSettings(world);
    EXPECT_EQ(form->CurrentTab(), SettingForm::SettingTab);
    EXPECT_TRUE(Shown(*form, Pages + "SettingNode"));
    EXPECT_FALSE(Shown(*form, "BgImage/MapBgPreview"));
    // The player's map was 5 when the form closed, so -1 shows that opening does not carry the
    // stored map over into the form's own selection.
    EXPECT_EQ(form->SelectIndex(), -1);
    EXPECT_EQ(form->MapItems().size(), 10u) << "the cells are kept, not made again";
}

// Needs the home world rather than the plain form world, because the point is a second screen that
// stays open beneath the settings and has to change its texts too.
TEST(SettingFormLanguage, ALanguageSwitchRelocalisesTheOpenScreens) {
    HomeTestWorld home;
    home.WaitUntilLive();
    ASSERT_TRUE(HomeTestWorld::Press(*home.Home(), "Contain/LeftBtnNode/SettingBtn"));
    home.Settle();
    auto* form = dynamic_cast<SettingForm*>(home.Form(UIFormId::SettingForm));
    ASSERT_NE(form, nullptr);
    const std::string battle = "Contain/MideleNode/BattleBtn/Text";
    EXPECT_EQ(TextAt(*home.Home(), battle), "Battle");
    Press(*form, "Contain/BtnNode/Button_Language");
    const engine::Transform* list = form->transform().Find(Pages + "LanguageNode/Scroll View/Viewport/Content");
    ASSERT_NE(list, nullptr);
    // Finds a language cell by the name it displays. Inactive children are passed over, so a
    // hidden cell that still carries a name is not taken.
    const auto cell = [&](const std::string& name) -> const engine::Transform* {
        for (int i = 0; i < list->ChildCount(); ++i) {
            const engine::Transform* child = &list->GetChild(i);
            if (child->gameObject().ActiveSelf() && child->Find("TextName")->gameObject().GetComponent<engine::Text>()->GetText() == name)
                return child;
        }
        return nullptr;
    };
    // Both cells are looked up before the switch and used again after it, so the checks on the
    // selection marks need the list to keep these same cells.
    const engine::Transform* french = cell("Français");
    const engine::Transform* english = cell("English");
    ASSERT_NE(french, nullptr);
    ASSERT_NE(english, nullptr);
    EXPECT_TRUE(english->Find("ImageSelect")->gameObject().ActiveSelf());
    french->gameObject().GetComponent<engine::Button>()->Press();
    // The new texts need not be there right after the press, so frames run until the home screen
    // shows French. The comparison is repeated below so that the result does not rest on how the
    // wait ended.
    home.World().RunUntil([&] { return TextAt(*home.Home(), battle) == "Jouer"; });
    EXPECT_EQ(TextAt(*home.Home(), battle), "Jouer") << "the home screen under the settings";
    EXPECT_EQ(TextAt(*form, "Contain/TitleName"), "Paramètres") << "the settings themselves";
    EXPECT_EQ(SDKManager::Instance().mLanguageType, LanguageType::French);
    EXPECT_TRUE(french->Find("ImageSelect")->gameObject().ActiveSelf());
    EXPECT_FALSE(english->Find("ImageSelect")->gameObject().ActiveSelf());
    EXPECT_EQ(home.Log().Errors(), std::vector<std::string>{});
}

TEST(PrivacyForm, ShowsTheShippedPageAndOpensOnlyAWebAddress) {
    FormTestWorld world{{}};
    std::vector<std::string> opened;
    // Replaces the real browser with a recorder, so nothing is launched. Returning true reports
    // success to the caller, and the list keeps each address in order.
    engine::SystemBrowser::SetOpener([&](const engine::OpenTarget& target) {
        opened.push_back(target.Argument);
        return true;
    });
    SettingForm* settings = OpenSettings(world);
    ASSERT_NE(settings, nullptr);
    Press(*settings, Pages + "SettingNode/Button_Privacy");
    world.Settle();
    auto* form = dynamic_cast<PrivacyForm*>(world.Form(UIFormId::PrivacyForm));
    ASSERT_NE(form, nullptr);
    EXPECT_NE(TextAt(*form, "ContentNode/PanelBg/Rect/Scroll View/Viewport/Content/Text").find("Privacy Policy"), std::string::npos);
    Press(*form, "ContentNode/PanelBg/Button_Browser");
    // Comparing the whole list checks the address and also that one press opened it exactly once.
    EXPECT_EQ(opened, std::vector<std::string>{"https://snake-arena.example/privacy"});

    // A configured local path is not followed, even to a file that exists.
    const support::TempFolder folder;
    const std::filesystem::path page = folder.Path() / "page.html";
    // The unnamed stream is destroyed at the end of this statement, so the page is written and
    // closed before the button is pressed.
    std::ofstream(page) << "<html></html>";
    QKGroup entry;
    entry.m_Name = PrivacyForm::AddressKey;
    entry.m_Type = DataType::String;
    entry.mStrValue = page.string();
    // Works on a copy, changes the one entry and sets the whole dictionary back, so the other
    // configured entries are kept.
    QKGroupDictionary custom = GameEntryBase::QKConfig->CustomDic();
    custom.Set(entry.m_Name, entry);
    GameEntryBase::QKConfig->SetCustomDic(custom);
    Press(*form, "ContentNode/PanelBg/Button_Browser");
    // Still the one address from before: the local path never reached the opener, and the refusal
    // left a single error in the log.
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(world.Log().Errors().size(), 1u);

    Press(*form, "ContentNode/CloseBtn");
    world.Frames(1);
    EXPECT_EQ(world.Form(UIFormId::PrivacyForm), nullptr) << "closed at once";
    EXPECT_NE(world.Form(UIFormId::SettingForm), nullptr);
}

#ifdef SNAKE_DEV_TOOLS
TEST(SettingFormDeveloperAccess, TheCodeUnlocksWithinOneOpeningAndTheCoinControlsWork) {
    FormTestWorld world{{}};
    SettingForm* form = OpenSettings(world);
    ASSERT_NE(form, nullptr);
    const std::string code = "271828182845904";  // the shipped scene's DeveloperAccessCode
    // Sends one digit per call, as the number buttons would. It captures the form pointer by
    // reference, so after the reopening below the digits go to the new form.
    const auto type = [&](const std::string& digits) {
        for (const char digit : digits) form->OnClickNum(std::string(1, digit));
    };
    // All digits but the last. The missing one follows after the reopening, so only a form that
    // kept the earlier digits would unlock.
    type(code.substr(0, 14));
    UIExtension::CloseUIForm(world.UI(), UIFormId::SettingForm);
    world.Frames(2);
    form = OpenSettings(world);
    type(code.substr(14));
    EXPECT_FALSE(PlayerService::IsShowQK) << "the digits of two openings do not add up";
    // Asks for the controls directly while access is still locked; the panel must stay hidden.
    form->OnClickQK(true);
    EXPECT_FALSE(Shown(*form, "Contain/SettingDevTools/GM"));
    // The last digit of the code, typed earlier in this opening, also stands before the 99. The
    // match therefore has to look at the most recent digits, not at the first ones.
    type("99" + code);
    EXPECT_TRUE(PlayerService::IsShowQK) << "digits typed before the code do not prevent it";
    Press(*form, "Contain/SettingDevTools/ShowQK");
    EXPECT_TRUE(Shown(*form, "Contain/SettingDevTools/GM"));

    PropService& props = PropService::Instance();
    // One amount above 300 and one below, so the button has to set the count: neither a fixed
    // addition nor a fixed subtraction brings both to 300.
    for (const int held : {1250, 40}) {
        props.ResetProp(11001, held);
        Press(*form, "Contain/SettingDevTools/GM/ResetMoney");
        EXPECT_EQ(props.GetCount(11001), 300) << held;
    }
    Press(*form, "Contain/SettingDevTools/GM/AddMoney");
    // Starts from the 300 left by the reset, so one press adds 100.
    EXPECT_EQ(props.GetCount(11001), 400);
}

TEST(DeveloperPanel, AddsCoinsAndMakesTheTutorialRunAgain) {
    FormTestWorld world{{}};
    world.Open(UIFormId::GMForm);
    UGuiForm* panel = world.Form(UIFormId::GMForm);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(world.Log().Errors(), std::vector<std::string>{});
    // A known start makes the result exact: 5 and the 1000 added by one press give 1005.
    PropService::Instance().ResetProp(11001, 5);
    Press(*panel, "Contain/AddGoldBtn");
    EXPECT_EQ(PropService::Instance().GetCount(11001), 1005);
    // The guide is marked as done first, so the false read below can only come from the button.
    PlayerService::Instance().SetNoviceGuide(true);
    Press(*panel, "Contain/RefreshGuideBtn");
    EXPECT_FALSE(PlayerService::Instance().GetNoviceGuide());
    Press(*panel, "Contain/CloseBtn");
    world.Frames(2);
    EXPECT_EQ(world.Form(UIFormId::GMForm), nullptr) << "closed at once";
}
#endif

}  // namespace
}  // namespace qk::main::testing
