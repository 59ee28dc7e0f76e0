// The house-ad feature's one-time rewards: the install reward with its install query, and the
// questionnaire's offer, answers and submission.
#include <algorithm>

#include "framework/core/QKDebug.h"
#include "framework/core/QKNotification.h"
#include "game/data/ConstantNotification.h"
#include "game/data/tables/QKQuestionnaireInfo.h"
#include "game/progression/InstallQuery.h"
#include "game/progression/PlayerService.h"
#include "game/progression/PropService.h"
#include "game/progression/SkinLedger.h"
#include "game/progression/TestAdService.h"
#include "game/sdk/PlatformComponent.h"
#include "game/sdk/SDKManager.h"
#include "game/services/NetDataService.h"
#include "game/ui/RewardData.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIManager.h"

namespace qk::main {
namespace {

using Constant::Notification;

// Decides when the two one-time rewards are offered and grants them against flags in the
// TestAdData record. QueryInstall confirms an install and sets mDownLoadApp, and GetSpecialReward
// pays only while that flag is 1. Questionnaire answers collect in mQuestionnaireDict through
// AddItem, and SubmitQuestionnaire pays once no question is left open. Both payments go through
// GrantSkinOrCoins and then set and save a status flag of their own, which blocks a second
// payment. Reports share the SDK manager's ParameDict and refill it each time.
const std::string& ABTestValue() { return NetDataService::Instance().ABTestValue(); }

#ifdef SNAKE_DEV_TOOLS
// The development build asks for this player when the platform names none.
constexpr const char* kDevUserId = "snake-dev-user";
#endif

std::string QueryUserId() {
    // Without the game's platform component the id is empty; the development build also treats "0"
    // as no id.
    PlatformComponent* platform = PlatformComponent::Current();
    std::string id = platform ? platform->GetUserId() : std::string();
#ifdef SNAKE_DEV_TOOLS
    if (id.empty() || id == "0") id = kDevUserId;
#endif
    return id;
}

}  // namespace

// Replaces the shared ParameDict as a whole, so nothing from an earlier event stays in this one.
// The A/B group is written last and wins over a parameter of the same name.
void TestAdService::ReportEvent(std::string_view eventName, bool delivered, std::string_view groupKey,
                                std::map<std::string, std::string> parameters) {
    SDKManager& sdk = SDKManager::Instance();
    sdk.ParameDict = std::move(parameters);
    sdk.ParameDict[std::string(groupKey)] = ABTestValue();
    if (delivered) {
        sdk.NewOnEventCount(eventName, sdk.ParameDict);
    } else {
        sdk.OnEventCount(eventName, sdk.ParameDict);
    }
}

// ---- The install reward.

void TestAdService::GrantSkinOrCoins(int skinId, int gold, int formId) {
    // A player who already has the skin gets the coins instead, not both. The coins are added here
    // before the form opens, hence RewardGrant::ByCaller. formId only goes into RewardData; it is
    // not the form that opens.
    if (SkinLedger::Instance().HasSkinById(skinId)) {
        PropService::Instance().AddProp(PropService::Coins, gold);
        UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::RewardForm,
                                RewardData(static_cast<UIFormId>(formId), {GoodsData(PropService::Coins, gold)}, "",
                                           false, false, RewardGrant::ByCaller));
        UIManager::ShowTip(MsgDialogData(OwnedSkinTip, "", TipSeconds));
        return;
    }
    SkinLedger::Instance().AddSkin(skinId, SpecialRewardSkinSource, false);
    UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::RewardSkinForm, skinId);
}

bool TestAdService::ShowSpecialRewardForm() {
    // Only answers whether the offer may be made and opens nothing. An unknown record, a reward
    // already taken, group "0" or an empty query address each rule it out.
    return IsRecordKnown() && TestAdData().mSpecialRewardStatus <= 0 && ABTestValue() != "0" &&
           !InstallQuery::ConfiguredAddress().empty();
}

void TestAdService::ShowDownLoadWebPage() {
    if (PlatformComponent* platform = PlatformComponent::Current())
        platform->StartActivity(static_cast<int>(AdsType::Cross_Folder), DownLoadPlaceId, DownLoadPageIndex);
#ifdef SNAKE_DEV_TOOLS
    TestAdData().mDownLoadApp = 1;  // the development build takes the page's visit as the install (unsaved)
#endif
}

void TestAdService::RefreshDownLoadStatus() {
    // Saved at once, so that later QueryInstall calls answer from the record without sending a
    // query.
    TestAdData().mDownLoadApp = 1;
    SaveData(TestAdData());
}

bool TestAdService::IsDownLoadApp() { return TestAdData().mDownLoadApp == 1; }

void TestAdService::DownLoadEvent(std::string_view) {
    // Reports only a recorded install, so the flag has to be set before this is called.
    if (TestAdData().mDownLoadApp <= 0) return;
    QKDebug::Log("下载成功，上报打点------------");
    ReportEvent("successful_installation", true, "kt_abtest_mode");
}

// Answers done at once with true when the install is recorded, at once with false when the query
// could not be sent, and otherwise from the query's result. done may be empty.
void TestAdService::QueryInstall(std::function<void(bool installed)> done) {
    QKDebug::Log("开始获取下载结果");
    if (TestAdData().mDownLoadApp > 0) {
        QKDebug::Log("已经下载，不再获取");
        if (done) done(true);
        return;
    }
    QKDebug::Log("本地未存储下载结果，开始获取");
    const std::string userId = QueryUserId();
    QKDebug::Log("下载，玩家的userId：" + userId);
    // The result may arrive after the service is gone, so the callback holds a weak reference
    // instead of this. In that case it returns without calling done.
    const std::weak_ptr<TestAdService*> alive = m_Alive;
    const bool sent = InstallQuery::Send(userId, [alive, userId, done](const InstallQuery::Result& result) {
        const std::shared_ptr<TestAdService*> service = alive.lock();
        if (!service) return;
        const bool installed = result.outcome == InstallQuery::Outcome::Installed;
        if (installed) {
            // The status is refreshed first because DownLoadEvent returns early while mDownLoadApp
            // is 0 or less.
            QKDebug::Log("下载成功，开始刷新下载状态");
            (*service)->RefreshDownLoadStatus();
            (*service)->DownLoadEvent(userId);
        }
        if (done) done(installed);
    });
    if (!sent && done) done(false);
}

void TestAdService::GetSpecialReward() {
    // Once the status is 1 a repeated call stops here; without that test every call would pay
    // again.
    if (!IsRecordKnown() || TestAdData().mSpecialRewardStatus > 0 || TestAdData().mDownLoadApp != 1) return;
    GrantSkinOrCoins(SpecialRewardSkinId, SpecialRewardGold, static_cast<int>(UIFormId::SpecialRewardForm));
    TestAdData().mSpecialRewardStatus = 1;
    SaveData(TestAdData());
    // Pushed after the flag is set, so a listener that reads the record finds the reward taken.
    QKNotification::Push(nullptr, Notification::EventId_Home, Notification::RefreshTestAdInfo);
    ReportEvent("download_reward_receive_success", true, "kt_abtest_mode", {{"kt_gold", "1"}});
}

// ---- The questionnaire.

void TestAdService::TryAddQuestionnaireForm() {
    const std::string& group = ABTestValue();
    if (group != "1" && group != "2" && group != "3" && group != "4") return;
    if (TestAdData().mDownLoadApp > 0 || !IsRecordKnown()) return;
    const int games = PlayerService::Instance().userData.mPlayGameNums;
    // A reference into the record: assigning level below changes the data that SaveData stores.
    int& level = TestAdData().mShowQuestionnaireLevel;
    QKDebug::Log("当前展示局数：" + std::to_string(level) + "，当前游玩局数：" + std::to_string(games));
    if (TestAdData().mQuestionnaireStatus > 0 || level > 8) {
        QKDebug::Log("玩家已经提交了问卷，不再展示");
        return;
    }
    // level holds the game count at the last offer, and each band allows one offer. From level 0,
    // 3 games make an offer and store 3, the next comes at 6 games and the last at 9, after which
    // level > 8 ends it. A player first checked at 10 games stores 10 and gets a single offer.
    if ((level <= 2 && games > 2) || (level <= 5 && games > 5) || (level <= 8 && games > 8)) {
        level = games;
        SaveData(TestAdData());
        UIManager::TryAddFormId(UIFormId::QuestionnaireForm, {}, false);
        return;
    }
    QKDebug::Log("当前不是对应等级不展示");
}

// The first call for a key registers the question with its value, even 0, and notifies no one.
// Later calls are choices, and those of 0 or less are ignored.
void TestAdService::AddItem(int key, int value) {
    if (!mQuestionnaireDict) mQuestionnaireDict.emplace();
    const auto found = mQuestionnaireDict->find(key);
    if (found == mQuestionnaireDict->end()) {
        mQuestionnaireDict->emplace(key, value);
        return;
    }
    if (value <= 0) return;
    // Choosing the stored option again clears it: 2 then 2 gives 0, while 2 then 3 gives 3.
    found->second = found->second == value ? 0 : value;
    QKNotification::Push(nullptr, Notification::EventId_TestAd, Notification::RefreshQuestionnaireForm, key);
}

int TestAdService::GetItemValue(int key) const {
    if (!mQuestionnaireDict) return -1;
    const auto found = mQuestionnaireDict->find(key);
    // Stored choices count from 1, so 3 gives index 2. An unanswered 0 gives -1, the same as an
    // unknown key.
    return found == mQuestionnaireDict->end() ? -1 : found->second - 1;
}

// True means not ready: no question is registered, or one still holds 0 or less.
// SubmitQuestionnaire refuses while this is true.
bool TestAdService::GetSubmitStatus() const {
    if (!mQuestionnaireDict || mQuestionnaireDict->empty()) return true;
    return std::ranges::any_of(*mQuestionnaireDict, [](const auto& entry) { return entry.second <= 0; });
}

bool TestAdService::SubmitQuestionnaire(const std::vector<const QKQuestionnaireInfo*>& infos) {
    if (!mQuestionnaireDict || GetSubmitStatus()) return false;
    if (!IsRecordKnown() || TestAdData().mQuestionnaireStatus > 0) {
        QKDebug::Error("TestAdService: the questionnaire was submitted already (or its record is unknown); no "
                       "second reward.");
        return false;
    }
    GrantSkinOrCoins(QuestionnaireSkinId, QuestionnaireGold, static_cast<int>(UIFormId::QuestionnaireForm));
    TestAdData().mQuestionnaireStatus = 1;
    SaveData(TestAdData());
    SDKManager& sdk = SDKManager::Instance();
    sdk.ParameDict.clear();
    for (const QKQuestionnaireInfo* info : infos) {
        if (!info) continue;
        // Reports the stored choice counted from 1, not the index GetItemValue gives; a question
        // that was not registered reports "0".
        const auto found = mQuestionnaireDict->find(info->Id());
        sdk.ParameDict[info->EventKey()] = std::to_string(found == mQuestionnaireDict->end() ? 0 : found->second);
    }
    sdk.OnEventCount("", sdk.ParameDict);
    return true;
}

}  // namespace qk::main
