// The house-ad feature: the A/B rules that let the promoted app's own ads stand in for network ads,
// their status and reward messages (which hold the game still while a house video plays), the install
// reward, and the questionnaire's offer, answers and submission; all kept in the record "TestAdData".
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/Singleton.h"
#include "framework/platform/PlatformComponentBase.h"
#include "game/data/records/TestAdData.h"

namespace qk::main {

class QKQuestionnaireInfo;

// Main thread only. The A/B group is NetDataService's: "0" turns house ads and the install reward off
// and never offers the questionnaire; "2", "3" and "4" replace every 4th, 2nd or every network
// rewarded-video request (one counter per ad kind and run). Once the promoted app is known to be
// installed no house ad shows and the questionnaire is no longer offered.
//
// A stored record that does not read is kept aside (SavedRecordStore) and the run goes on with a zero
// record in memory that is never saved over it: the one-time rewards (install reward, questionnaire)
// are then refused, since the player may have claimed them already.
class TestAdService : public Singleton<TestAdService> {
public:
    using AdCallback = PlatformComponentBase::AdCallback;

    // The rewards, as the skin service names them (SkinService::SpecialRewardSkinId and so on).
    static constexpr int SpecialRewardSkinId = 90;
    static constexpr int SpecialRewardGold = 10000;
    static constexpr int QuestionnaireSkinId = 99;
    static constexpr int QuestionnaireGold = 10000;
    static constexpr int SpecialRewardSkinSource = 4;  // the skin service's source id of a reward
    static constexpr const char* BannerPlaceId = "bn01";
    static constexpr const char* DownLoadPlaceId = "scp101";
    static constexpr int DownLoadPageIndex = 1;
    static constexpr float TipSeconds = 2.0f;
    static constexpr int NotInstalledTip = 6024;
    static constexpr int OwnedSkinTip = 6025;

    // ---- The record.
    // The record: the one in memory, else the stored one, else a new one (saved at once).
    qk::main::TestAdData& TestAdData();
    // Writes the record under "TestAdData"; nothing while the stored record is unknown.
    void SaveData(const qk::main::TestAdData& data);
    // False while the stored record did not read this run.
    bool IsRecordKnown();

    // ---- House ads. The decisions (one request counter per kind, counted on every call): true when a
    // house ad now shows instead of the network ad.
    bool CheckLandAdRewardStatus(std::string_view placeId, const AdCallback& call);
    bool CheckLandAdInterstitialStatus(std::string_view placeId, const AdCallback& call);
    bool CheckLandAdBannerStatus();
    // Shows a house ad unless the promoted app is installed or the group is "0"; counts and saves it.
    // The caller's callback hears the outcome through the platform component ("AD_" + place id).
    bool ShowReward(std::string_view placeId, const AdCallback& call);
    bool ShowInterstitial(std::string_view placeId, const AdCallback& call);
    bool ShowBanner();
    void CloseBanner();
    void CloseReward() { mShowReward = false; }
    void CloseInterstital() { mShowInterstitial = false; }
    void AddReward();
    void AddInterstitial();
    void AddBanner();
    // The house ads' status messages (QKAdData as JSON). While a house video runs, its "shown" holds
    // the game still (time scale 0, music off) and its "closed" restores both; a banner's messages
    // never touch the running video.
    void AdStatusListen(std::string_view data);
    // A house rewarded video's completion: it is no longer up and the game runs again.
    void OnVideoAdReward(std::string_view data);
    // The game came back to the foreground: when no house video is up any more but the game is still
    // held by one (its "closed" never came), time and music are restored.
    void OnResume();

    bool IsShowingTestAd() const { return showTestAd; }
    bool IsHoldingGame() const { return m_HoldingGame; }

    // ---- The install reward.
    // Whether the home screen offers the install reward: not granted yet, the group is not "0", the
    // record is known and the install query has an address.
    bool ShowSpecialRewardForm();
    void ShowDownLoadWebPage();
    // The promoted app is installed: recorded and saved.
    void RefreshDownLoadStatus();
    bool IsDownLoadApp();
    void DownLoadEvent(std::string_view userId);
    // Asks the cross-promotion service whether the promoted app is installed (at once true when known
    // already); a confirmed install is recorded. `done` hears the outcome once, on the main thread,
    // unless the service is reset first; false when nothing could be asked.
    void QueryInstall(std::function<void(bool installed)> done);
    // Grants the install reward once: skin 90, or 10000 coins when it is owned (granted here, then the
    // pop-up shows them); then records and saves the grant. Nothing while the record is unknown, the
    // reward was granted, or the install is not confirmed.
    void GetSpecialReward();

    // ---- The questionnaire.
    // Queues the questionnaire (form 185) after the 3rd, 6th and 9th finished battle, for the groups
    // "1" to "4" while the promoted app is not installed and the questionnaire was not submitted.
    void TryAddQuestionnaireForm();
    // Records an answer (1-based; 0 registers the question without one). Tapping the chosen answer
    // again clears it. A change is announced on 6010 "RefreshQuestionnaireForm" with the question id.
    void AddItem(int key, int value);
    // The chosen answer as a 0-based index; -1 when the question has none or is unknown.
    int GetItemValue(int key) const;
    // True while an answer is missing (or no question was registered).
    bool GetSubmitStatus() const;
    // Grants the reward (skin 99, or 10000 coins when owned) and records the submission, once. False
    // when no question was registered, an answer is missing, it was submitted already, or the record
    // is unknown.
    bool SubmitQuestionnaire(const std::vector<const QKQuestionnaireInfo*>& infos);

    const std::optional<std::map<int, int>>& QuestionnaireDict() const { return mQuestionnaireDict; }

    // An analytics event of the feature: `parameters` and the A/B group under `groupKey`, through
    // SDKManager's shared parameters; `delivered` picks NewOnEventCount (sent) over OnEventCount.
    static void ReportEvent(std::string_view eventName, bool delivered, std::string_view groupKey,
                            std::map<std::string, std::string> parameters = {});

private:
    bool IsHouseAdTurn(int& requestCounter) const;
    // A house rewarded video or interstitial: counted, flagged as up, shown.
    bool ShowHouseVideo(AdsType type, std::string_view placeId, const AdCallback& call);
    bool CanShowHouseAd();
    void HoldGame();
    void ReleaseGame();
    void LoadData();
    // The owned-skin case pays coins, else the skin; both shown by their pop-ups.
    void GrantSkinOrCoins(int skinId, int gold, int formId);

    std::optional<qk::main::TestAdData> mTestAdData;
    bool m_RecordKnown = true;
    std::optional<std::map<int, int>> mQuestionnaireDict;  // question id -> answer (1-based; 0: none)
    bool showTestAd = false;  // a house rewarded video or interstitial runs
    int showRewardNums = 0;
    int showInterstitialNums = 0;
    int showBannerNums = 0;
    bool mShowReward = false;
    bool mShowInterstitial = false;
    bool mShowBanner = false;
    bool m_HoldingGame = false;  // this service set the time scale to 0 and stopped the music
    // Install replies hold it weakly: one that arrives after the service was reset finds it gone.
    std::shared_ptr<TestAdService*> m_Alive = std::make_shared<TestAdService*>(this);
};

}  // namespace qk::main
