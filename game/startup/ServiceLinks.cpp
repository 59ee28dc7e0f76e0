// The links through which the lower services reach the upper ones they may not include. Each slot
// calls the upper service as the lower one did directly, so nothing changes in what or when it asks.
#include "game/startup/ServiceLinks.h"

#include "game/battle/FakeAIManager.h"
#include "game/battle/GameService.h"
#include "game/event/ActivityService.h"
#include "game/progression/PlayContext.h"
#include "game/progression/PlayerService.h"
#include "game/progression/SkinLedger.h"
#include "game/services/PlayerProgress.h"
#include "game/startup/DynamicSetResolution.h"
#include "game/startup/SdkServiceSlots.h"
#include "game/ui/ScreenResolution.h"
#include "game/ui/UIManager.h"
#include "game/wardrobe/SkinService.h"

namespace qk::main {

void LinkServices() {
    ConnectSdkServices();
    PlayerProgress::Instance().Link([] { return PlayerService::Instance().userData.mPlayGameNums; });
    SkinLedger::Instance().Link({
        [](int skinId) { return SkinService::Instance().HasSkinById(skinId); },
        [] { return SkinService::Instance().GetUnlockSkinId(); },
        [] { return SkinService::Instance().SnakeSkinData().mSkinId; },
        [] { return SkinService::Instance().GetSkinNums(); },
        [] { return SkinService::Instance().GetFaceNums(); },
        [](int skinId, int source, bool wear) { SkinService::Instance().AddSkin(skinId, source, wear); },
    });
    UIManager::FirstGiftAvailable = [] { return PlayerService::Instance().IsFirstGiftAvailable(); };
    ScreenResolution::Link(&DynamicSetResolution::SetResolution);
    PlayContext::Instance().Link({
        [] { return GameService::Instance().CurrentMode(); },
        [] { return ActivityService::Instance().GetShowActivityId(); },
        [] {
            FakeAIManager* roster = FakeAIManager::Instance;
            return roster && roster->GetNetTime();
        },
    });
}

}  // namespace qk::main
