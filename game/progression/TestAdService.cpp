// The house ads: the record, the A/B decisions, showing them, and their status and reward messages
// with the game held still while a house video plays.
#include "game/progression/TestAdService.h"

#include "framework/core/QKDebug.h"
#include "framework/core/Saturating.h"
#include "game/data/ConstantDataKey.h"
#include "game/data/SavedRecordStore.h"
#include "game/sdk/PlatformComponent.h"
#include "game/sdk/SdkServices.h"
#include "game/services/NetDataService.h"
#include "runtime/engine/time/Time.h"

namespace qk::main {
namespace {

const std::string& ABTestValue() { return NetDataService::Instance().ABTestValue(); }

}  // namespace

// ---- The record.

void TestAdService::LoadData() {
    qk::main::TestAdData record;
    const RecordLoad loaded = SavedRecordStore::LoadRegistered(Constant::DataKey::TestAdData, record);
    // Set for every load outcome, because TestAdData() dereferences the optional right after
    // loading. When the stored record does not read, this is the zero record the run works with.
    mTestAdData = record;
    if (loaded == RecordLoad::SetAside || loaded == RecordLoad::Held) {
        m_RecordKnown = false;
        QKDebug::Error("TestAdService: the stored house-ad record does not read; the install reward and the "
                       "questionnaire are not granted this run, and the record is not saved.");
        return;
    }
    // Only a missing record needs writing; one that was read is already stored.
    if (loaded == RecordLoad::Missing) SaveData(*mTestAdData);
}

qk::main::TestAdData& TestAdService::TestAdData() {
    if (!mTestAdData) LoadData();
    return *mTestAdData;
}

bool TestAdService::IsRecordKnown() {
    // Called for its loading: m_RecordKnown starts true and LoadData is what clears it, so reading
    // the flag first could report an unread record as known.
    TestAdData();
    return m_RecordKnown;
}

void TestAdService::SaveData(const qk::main::TestAdData& data) {
    if (!m_RecordKnown) return;  // would replace the unread record with one that forgets its claims
    SavedRecordStore::SaveRegistered(Constant::DataKey::TestAdData, data);
}

// ---- The decisions.

bool TestAdService::IsHouseAdTurn(int& requestCounter) const {
    requestCounter = SaturatingAdd(requestCounter, 1);
    const std::string& group = ABTestValue();
    if (group == "2") return requestCounter % 4 == 0;
    if (group == "3") return requestCounter % 2 == 0;
    return group == "4";
}

bool TestAdService::CheckLandAdRewardStatus(std::string_view placeId, const AdCallback& call) {
    // The turn is used up even when the show is refused. In group "2", a refusal at request 4
    // means the next try comes at request 8, not 5.
    return IsHouseAdTurn(showRewardNums) && ShowReward(placeId, call);
}

bool TestAdService::CheckLandAdInterstitialStatus(std::string_view placeId, const AdCallback& call) {
    return IsHouseAdTurn(showInterstitialNums) && ShowInterstitial(placeId, call);
}

bool TestAdService::CheckLandAdBannerStatus() { return IsHouseAdTurn(showBannerNums) && ShowBanner(); }

// ---- Showing.

bool TestAdService::CanShowHouseAd() { return TestAdData().mDownLoadApp <= 0 && ABTestValue() != "0"; }

bool TestAdService::ShowHouseVideo(AdsType type, std::string_view placeId, const AdCallback& call) {
    PlatformComponent* platform = PlatformComponent::Current();
    // Refused before anything is counted or flagged, so false leaves the record and the video
    // flags as they were.
    if (!CanShowHouseAd() || !platform) return false;
    const bool reward = type == AdsType::AT_RewardVideo;
    if (reward) {
        AddReward();
        mShowReward = true;
    } else {
        AddInterstitial();
        mShowInterstitial = true;
    }
    // Raised before ShowLandAd because AdStatusListen drops messages while it is false; one
    // delivered during that call would otherwise be lost.
    showTestAd = true;
    platform->ShowLandAd(type, placeId, call);
    return true;
}

bool TestAdService::ShowReward(std::string_view placeId, const AdCallback& call) {
    return ShowHouseVideo(AdsType::AT_RewardVideo, placeId, call);
}

bool TestAdService::ShowInterstitial(std::string_view placeId, const AdCallback& call) {
    return ShowHouseVideo(AdsType::AT_Interstitial, placeId, call);
}

bool TestAdService::ShowBanner() {
    QKDebug::Log("原生广告，TestAdData.mDownLoadApp：" + std::to_string(TestAdData().mDownLoadApp) +
                 "，ABTestValue：" + ABTestValue());
    PlatformComponent* platform = PlatformComponent::Current();
    if (!CanShowHouseAd() || !platform) return false;
    AddBanner();
    // showTestAd stays untouched, so a banner's status messages are dropped unless a house video
    // is running as well.
    mShowBanner = true;
    platform->ShowLandAd(AdsType::AT_NativeBanner, BannerPlaceId, {});
    return true;
}

void TestAdService::CloseBanner() {
    if (!mShowBanner) return;
    // Cleared even when there is no platform component to close the banner, so a repeated call
    // returns early.
    mShowBanner = false;
    if (PlatformComponent* platform = PlatformComponent::Current()) platform->CloseLandAd(AdsType::AT_NativeBanner);
}

void TestAdService::AddReward() {
    // While the stored record is unknown, the count still rises in memory and SaveData skips the
    // write.
    TestAdData().mShowRewardNums = SaturatingAdd(TestAdData().mShowRewardNums, 1);
    SaveData(TestAdData());
}

void TestAdService::AddInterstitial() {
    TestAdData().mShowInterstitialNums = SaturatingAdd(TestAdData().mShowInterstitialNums, 1);
    SaveData(TestAdData());
}

void TestAdService::AddBanner() {
    TestAdData().mShowBannerNums = SaturatingAdd(TestAdData().mShowBannerNums, 1);
    SaveData(TestAdData());
}

// ---- The messages.

void TestAdService::HoldGame() {
    engine::Time::SetTimeScale(0.0f);
    if (const auto& stop = SdkServices::Instance().StopMusic) stop();
    m_HoldingGame = true;
}

void TestAdService::ReleaseGame() {
    // Sets the scale to 1 outright; the value from before the hold is not remembered.
    engine::Time::SetTimeScale(1.0f);
    if (const auto& play = SdkServices::Instance().PlayMusic) play();
    m_HoldingGame = false;
}

void TestAdService::AdStatusListen(std::string_view data) {
    if (!showTestAd) return;
    const std::optional<QKAdData> record = QKModelBase::Create<QKAdData>(data);
    if (!record) {
        QKDebug::Error("TestAdService: a house-ad status that does not read: " + std::string(data));
        return;
    }
    QKDebug::Log("AdStatusListen:" + record->mPlaceId + "/" + record->adUnitId);
    const bool interstitial = record->mType == AdsType::AT_Interstitial;
    const bool reward = record->mType == AdsType::AT_RewardVideo;
    if (record->mStatus == CallBackStatus::CALL_CLOSE) {
        // Only the video kinds hold the game; a banner's close leaves the running video alone.
        if (!interstitial && !reward) return;
        // Once this is false, later status messages are ignored until the next house video starts.
        showTestAd = false;
        if (interstitial) mShowInterstitial = false;
        if (reward) mShowReward = false;
        // Runs on a close even if no "shown" message came first, so the scale is set to 1 and the
        // music started in that case too.
        ReleaseGame();
    } else if (record->mStatus == CallBackStatus::CALL_AD_SHOW && (interstitial || reward)) {
        QKDebug::Log(interstitial ? "AdStatusListen：线下插屏广告---show" : "AdStatusListen：线下激励广告---show");
        HoldGame();
    }
}

void TestAdService::OnVideoAdReward(std::string_view data) {
    QKDebug::Log("AdStatusListen：线下插屏---发放奖励");
    const std::optional<QKAdData> record = QKModelBase::Create<QKAdData>(data);
    // The "shown" and click statuses are not a completion, and an interstitial earns no reward, so
    // these leave the flag and the time scale alone.
    if (!record || record->mStatus == CallBackStatus::CALL_AD_SHOW || record->mStatus == CallBackStatus::CALL_AD_CLICK ||
        record->mType != AdsType::AT_RewardVideo)
        return;
    QKDebug::Log("AdStatusListen：线下激励广告---获得奖励");
    mShowReward = false;
    // Only time resumes here. The music and m_HoldingGame wait for the close message, or for
    // OnResume, which can act because mShowReward is now false.
    engine::Time::SetTimeScale(1.0f);
}

void TestAdService::OnResume() {
    // A raised video flag means the hold still belongs to that video. If a rewarded video
    // completed but its close never came, m_HoldingGame is true with both flags down, and the game
    // is released here.
    if (!m_HoldingGame || mShowReward || mShowInterstitial) return;
    // A close message arriving after this is dropped by AdStatusListen, so it cannot release the
    // game a second time.
    showTestAd = false;
    ReleaseGame();
}

}  // namespace qk::main
