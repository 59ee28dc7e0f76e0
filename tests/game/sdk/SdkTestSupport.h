// Shared helpers of the SDK tests: the game's platform component in a frame loop with a recording bridge,
// settings in memory, the test's own SDK manager, the services above connected as the start-up does,
// and the event table loaded from text.
#pragma once

#include <memory>
#include <string>

#include "framework/core/QKDictionaryData.h"
#include "game/data/DataTableExtension.h"
#include "game/progression/PlayerService.h"
#include "game/sdk/PlatformComponent.h"
#include "game/sdk/SDKManager.h"
#include "game/startup/SdkServiceSlots.h"
#include "runtime/appfw/datatable/DataTableComponent.h"
#include "runtime/appfw/setting/MemorySettingHelper.h"
#include "runtime/appfw/setting/SettingComponent.h"
#include "tests/framework/platform/PlatformTestSupport.h"

namespace qk::main::testing {

using qk::test::BridgeScript;
using qk::test::RecordingBridge;

class SdkTest : public qk::test::PlatformTest<PlatformComponent> {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        GameEntryBase::Setting = &m_Settings;
        GameEntryBase::DataTable = &m_Tables;
        m_Platform.UseStores(&m_Dictionary, &m_Sdk);
        PlayerService::Instance().userData = GMUserData{};
        ConnectSdkServices();
    }

    // Loads the event table from this text (the table's text form) into the data-table component.
    void LoadEventTable(const std::string& text) {
        m_Tables.SetAssetReader([text](const std::string&, appfw::AssetReadCallback done) { done({true, text, {}}); });
        DataTableExtension::LoadDataTable(m_Tables, "EventInfo", "EventInfo.txt", nullptr);
        m_Events.Update();
    }
    // The stored common record's member, read back from the settings text.
    template <class T>
    T StoredCommon(const char* member) const {
        const appfw::JsonParseResult parsed = appfw::ParseJson(m_Settings.GetString("CommonData"));
        return parsed.ok ? parsed.value.value(member, T{}) : T{};
    }

    appfw::SettingComponent m_Settings{std::make_unique<appfw::MemorySettingHelper>()};
    QKDictionaryData m_Dictionary{&m_Settings};
    appfw::DataTableComponent m_Tables{m_Events};
    SDKManager m_Sdk;
};

}  // namespace qk::main::testing
