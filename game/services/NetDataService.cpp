// The A/B group: the stored one wins, and a remote one is taken only while the player has none,
// whatever its value.
#include "game/services/NetDataService.h"

#include <algorithm>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "game/data/ConstantDataKey.h"
#include "game/data/SavedRecordStore.h"
#include "game/sdk/SDKManager.h"
#include "runtime/engine/core/Log.h"

namespace qk::main {
namespace {

appfw::SettingComponent* Settings(std::string_view operation) {
    if (!GameEntryBase::Setting) {
        engine::Log::Error("NetDataService." + std::string(operation) +
                           ": no settings component; the A/B record is kept in memory only.");
    }
    return GameEntryBase::Setting;
}

}  // namespace

const std::string& NetDataService::ABTestValue() {
    if (mABTestValue.empty()) {
        const std::string& stored = ABTestData().mABTestOfflineLinkNewEvent;
        mABTestValue = stored.empty() ? "0" : stored;
    }
    return mABTestValue;
}

void NetDataService::SetABTestValue(std::string_view abTestKey, std::string_view abTestValue) {
    if (!mABTestDict.contains(abTestKey)) mABTestDict.emplace(abTestKey, abTestValue);
    if (abTestKey != ABTestKey) return;
    QKDebug::Log("[ZD]---Firebase，当前AB测试Key：" + std::string(abTestKey) + "，本地：" + ABTestValue());
    if (abTestValue.empty()) {
        engine::Log::Warning("NetDataService: the remote A/B value is empty; it is ignored.");
        return;
    }
    if (!IsUnset(ABTestValue())) return;
    // A group the game does not know yet is the remote configuration's to give: it is stored and
    // reported like any other; the screens that choose by group decide what it shows.
    if (std::find(KnownGroups.begin(), KnownGroups.end(), abTestValue) == KnownGroups.end()) {
        engine::Log::Warning("NetDataService: the remote A/B value '" + std::string(abTestValue) +
                             "' is not a group the game knows; it is stored as delivered.");
    }
    mABTestValue = abTestValue;

    SDKManager& sdk = SDKManager::Instance();
    sdk.ParameDict.clear();
    sdk.ParameDict["kt_abtest_mode"] = mABTestValue;
    sdk.NewOnEventCount("abtest_type", sdk.ParameDict);

    if (ABTestData().mABTestOfflineLinkNewEvent != mABTestValue) {
        QKDebug::Log("[ZD]---Firebase，存储一次AB测数据：" + mABTestValue);
        ABTestData().mABTestOfflineLinkNewEvent = mABTestValue;
        SaveABTestData();
    }
}

ABTestData& NetDataService::ABTestData() {
    if (!mABTestData) InitABTestData();
    return *mABTestData;
}

void NetDataService::InitABTestData() {
    qk::main::ABTestData record;
    appfw::SettingComponent* settings = Settings("InitABTestData");
    const RecordLoad loaded =
        settings ? SavedRecordStore::Load(*settings, Constant::DataKey::ABTestData, record) : RecordLoad::Missing;
    mABTestData = record;
    if (loaded != RecordLoad::Read) SaveABTestData();
}

void NetDataService::SaveABTestData() {
    if (!mABTestData) mABTestData.emplace();
    if (appfw::SettingComponent* settings = Settings("SaveABTestData")) {
        SavedRecordStore::Save(*settings, Constant::DataKey::ABTestData, *mABTestData);
    }
}

}  // namespace qk::main
