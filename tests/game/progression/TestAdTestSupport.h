// The house-ad tests' world: the game's platform component over a recording bridge (or the simulated
// platform), settings in memory, the services connected as the start-up does, the A/B group chosen
// per case, and the music slots recorded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/core/QKDictionaryData.h"
#include "framework/core/Singleton.h"
#include "game/progression/PlayerService.h"
#include "game/sdk/PlatformComponent.h"
#include "game/sdk/SDKManager.h"
#include "game/sdk/SdkServices.h"
#include "game/startup/SdkServiceSlots.h"
#include "runtime/appfw/setting/MemorySettingHelper.h"
#include "runtime/appfw/setting/SettingComponent.h"
#include "runtime/engine/time/Time.h"
#include "tests/framework/platform/PlatformTestSupport.h"

namespace qk::main::testing {

// A house-ad message as the native side sends it.
struct Message {
    const char* operation;
    AdsType type;
    CallBackStatus status;
};

class TestAdTest : public qk::test::PlatformTest<PlatformComponent> {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        GameEntryBase::Setting = &m_Settings;
        m_Platform.UseStores(&m_Dictionary, &m_Sdk);
        PlayerService::Instance().userData = GMUserData{};
        ConnectSdkServices();
        ListenToMusic();
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        PlatformTest::TearDown();
    }

    // A fresh run whose stored A/B group is `group`: every service made anew, nothing heard yet.
    void UseGroup(const std::string& group) {
        SingletonRegistry::DestroyAll();
        m_Settings.RemoveAllSettings();
        m_Settings.SetString("ABTestData", R"({"mABTestOfflineLinkNewEvent":")" + group + R"("})");
        PlayerService::Instance().userData = GMUserData{};
        m_Script->Calls.clear();
        m_Music.clear();
        engine::Time::SetTimeScale(1.0f);
    }
    // The music slots note "stop" and "play" instead of playing.
    void ListenToMusic() {
        SdkServices& services = SdkServices::Instance();
        services.StopMusic = [this] { m_Music.push_back("stop"); };
        services.PlayMusic = [this] { m_Music.push_back("play"); };
    }
    void Deliver(const Message& message) {
        m_Platform.ReceiveNativeMessage(message.operation,
                                        QKModelBase::Serialization(QKAdData(message.type, "sp01", message.status)));
    }
    void SetCustomStr(const std::string& key, const std::string& value) {
        QKGroup group;
        group.m_Name = key;
        group.m_Type = DataType::String;
        group.mStrValue = value;
        QKGroupDictionary custom = m_Config.CustomDic();
        custom.Set(key, group);
        m_Config.SetCustomDic(custom);
    }

    appfw::SettingComponent m_Settings{std::make_unique<appfw::MemorySettingHelper>()};
    QKDictionaryData m_Dictionary{&m_Settings};
    SDKManager m_Sdk;
    std::vector<std::string> m_Music;
};

}  // namespace qk::main::testing
