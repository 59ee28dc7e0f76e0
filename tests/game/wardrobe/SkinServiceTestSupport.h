// The skin service's test world: the shipped tables, an in-memory store, the event component that
// delivers the wardrobe's notices (recorded as "Key" or "Key:payload"), a timer scheduler and a
// clock the test moves. The service is reset before and after each test.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKNotification.h"
#include "game/data/ConstantDataKey.h"
#include "game/data/ConstantNotification.h"
#include "game/data/tables/QKSkinInfo.h"
#include "game/wardrobe/SkinService.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/appfw/setting/MemorySettingHelper.h"
#include "runtime/appfw/setting/SettingComponent.h"
#include "runtime/timer/TimerScheduler.h"
#include "tests/framework/core/CoreTestSupport.h"
#include "tests/framework/platform/PlatformTestSupport.h"
#include "tests/game/data/ShippedTables.h"

namespace qk::main::testing {

class SkinServiceTest : public ::testing::Test {
public:
    static const ShippedTables& Tables() { return *s_Tables; }

protected:
    static void SetUpTestSuite() { s_Tables = std::make_unique<ShippedTables>(QKLoadType::Text); }
    static void TearDownTestSuite() { s_Tables.reset(); }

    void SetUp() override {
        ASSERT_TRUE(s_Tables->AllLoaded());
        GameEntryBase::Setting = &m_Settings;
        GameEntryBase::DataTable = &s_Tables->Component();
        GameEntryBase::Event = &m_Events;
        GameEntryBase::Timer = &m_Timers;
        QKNotification::AddNotification(Constant::Notification::EventId_WardrobeForm, *this,
                                        &SkinServiceTest::OnNotice);
        Skins().Reset();
    }
    void TearDown() override {
        Skins().Reset();
        GameEntryBase::ResetProcessState();
    }

    static SkinService& Skins() { return SkinService::Instance(); }
    static NewSnakeSkinData& Record() { return Skins().SnakeSkinData(); }

    // The notices delivered since the last call.
    std::vector<std::string> TakeNotices() {
        m_Events.Update();
        return std::exchange(m_Notices, {});
    }
    std::string Stored(std::string_view key) const { return m_Settings.GetString(key); }
    void Store(std::string_view key, std::string_view text) { m_Settings.SetString(key, text); }
    // Whether the operation wrote the wardrobe record.
    template <class Operation>
    bool Saves(Operation operation) {
        m_Settings.RemoveSetting(Constant::DataKey::NewSkinData);
        operation();
        return m_Settings.HasSetting(Constant::DataKey::NewSkinData);
    }
    // Moves the game clock and the scheduler's game time together.
    void Advance(std::int64_t millis) {
        m_Clock.Advance(millis);
        m_Timers.Tick(static_cast<float>(millis) / 1000.0f, 0.0f);
    }

    appfw::SettingComponent m_Settings{std::make_unique<appfw::MemorySettingHelper>()};
    appfw::EventComponent m_Events;
    timer::TimerScheduler m_Timers;
    test::ManualClock m_Clock;
    test::LogRecorder m_Log;

private:
    void OnNotice(appfw::EventSender, const QKEventArgs& e) {
        std::string notice = e.EventType;
        if (const bool* flag = std::any_cast<bool>(&e.UserData)) notice += *flag ? ":true" : ":false";
        if (const int* id = std::any_cast<int>(&e.UserData)) notice += ":" + std::to_string(*id);
        m_Notices.push_back(std::move(notice));
    }

    std::vector<std::string> m_Notices;
    static inline std::unique_ptr<ShippedTables> s_Tables;
};

}  // namespace qk::main::testing
