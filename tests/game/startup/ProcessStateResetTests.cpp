// The one reset point over every layer: state of each kind of owner (queues, instances, captured
// pointers, ids, flags, runtime settings) set as a run leaves it, then seen as a fresh process has it.
#include <gtest/gtest.h>

#include <functional>

#include "framework/core/GameEntryBase.h"
#include "framework/net/CommandDelegate.h"
#include "framework/net/NetData.h"
#include "game/battle/CameraFollowCtrl.h"
#include "game/battle/FakeAIManager.h"
#include "game/battle/SnakeServices.h"
#include "game/data/SoundExtension.h"
#include "game/progression/ChallengeManager.h"
#include "game/progression/PlayerService.h"
#include "game/services/CommandHandler.h"
#include "game/startup/GameEntry.h"
#include "game/ui/UIManager.h"
#include "runtime/engine/render/RenderWorld.h"
#include "runtime/engine/time/Time.h"

namespace qk::main {
namespace {

// Checks GameEntryBase::ResetProcessState against a table of process-wide state. Each row pairs a
// function that changes some state with one that tells whether it has its starting value, and the
// loop runs the change, the reset and a check after each. NextIndex builds a throwaway request to
// read its index, so every reading also uses up an id.
int NextIndex() { return NetData("time", std::nullopt, nullptr, false, false, false).Index; }

TEST(ProcessStateReset, LeavesEveryOwnersStateAsAFreshProcessHasIt) {
    // These two live on the stack only to lend their addresses to the static instance pointers.
    // The reset in the same pass of the loop clears each pointer again, before the objects go out
    // of scope.
    FakeAIManager roster;
    CameraFollowCtrl camera;
    // A row for new state needs a set that moves every value its fresh function reads, and a fresh
    // function that compares against the starting values.
    struct Case {
        const char* name;
        std::function<void()> set;
        std::function<bool()> fresh;
    };
    const Case cases[] = {
        {"the pop-up queue and its flag",
         [] {
             // Both halves are changed, since fresh wants an empty queue and a lowered flag
             // together.
             UIManager::SetShowFormDict({{UIFormId::SignInForm, {}}});
             UIManager::ShowPopUp = true;
         },
         [] { return UIManager::ShowFormDict().empty() && !UIManager::HasPopUp(); }},
        {"the roster's instance and time page",
         [&roster] {
             FakeAIManager::Instance = &roster;
             FakeAIManager::NetTimeUrl = "http://127.0.0.1:1/";
         },
         [] { return !FakeAIManager::Instance && FakeAIManager::NetTimeUrl == "https://www.bing.com/"; }},
        {"the battle camera's instance", [&camera] { CameraFollowCtrl::Instance = &camera; },
         [] { return !CameraFollowCtrl::Instance; }},
        {"the request ids",
         [] {
             NetData::PlayerId = "player";
             NetData::AreaId = 7;
             // Two ids are taken so that the counter has moved on. Without a reset the next index
             // could not be 1, which is what fresh expects of the first request afterwards.
             NextIndex();
             NextIndex();
         },
         [] { return NetData::PlayerId.empty() && NetData::AreaId == 0 && NextIndex() == 1; }},
        {"the snakes' service slots", [] { SnakeServices::Instance().PlayedGames = [] { return 3; }; },
         [] { return !SnakeServices::Instance().PlayedGames; }},
        {"the challenge entries", [] { ChallengeManager::Instance().ChallengeItemDatas.emplace_back(); },
         [] { return ChallengeManager::Instance().ChallengeItemDatas.empty(); }},
        {"the installed reply handler", [] { CommandHandler::Install(); },
         [] { return CommandDelegate::Delegate == nullptr; }},
        {"the last music and the entry's match value",
         [] {
             // Both values differ from the starting ones: 1001 against 1000, and 0.5 against 0.
             SoundExtension::LastMusicID = 1001;
             GameEntry::OriginalMatchWidthOrHeight = 0.5f;
         },
         [] { return SoundExtension::LastMusicID == 1000 && GameEntry::OriginalMatchWidthOrHeight == 0.0f; }},
        {"the developer panel's unlock", [] { PlayerService::IsShowQK = true; }, [] { return !PlayerService::IsShowQK; }},
        {"the runtime's time scale and screen",
         [] {
             // Half speed and a 640 x 480 screen, against the starting scale of 1 and 1280 x 720.
             engine::Time::SetTimeScale(0.5f);
             engine::RenderWorld::SetScreenSize({640, 480});
         },
         [] {
             const engine::PixelSize screen = engine::RenderWorld::ScreenSize();
             return engine::Time::TimeScale() == 1.0f && screen.width == 1280 && screen.height == 720;
         }},
    };
    // Every row ends with a full reset, so a row does not see what the one before it set.
    for (const Case& c : cases) {
        c.set();
        // Shows that the set really changed what fresh looks at; otherwise the check after the
        // reset would pass even if the reset did nothing.
        EXPECT_FALSE(c.fresh()) << c.name << ": set";
        GameEntryBase::ResetProcessState();
        EXPECT_TRUE(c.fresh()) << c.name << ": after the reset";
    }
}

}  // namespace
}  // namespace qk::main
