// The registry's reset at code load and the framework shutdown: procedures leave, queued events are
// dropped undelivered, notification subscriptions are forgotten.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/core/GameEntryBase.h"
#include "runtime/appfw/procedure/ProcedureBase.h"
#include "runtime/appfw/procedure/ProcedureManager.h"
#include "tests/framework/core/CoreTestSupport.h"

namespace qk {
namespace {

class GameEntryBaseTest : public test::RegistryTest {
public:
    void OnNotice(appfw::EventSender, const QKEventArgs&) { ++m_Heard; }

protected:
    int m_Heard = 0;
};

TEST_F(GameEntryBaseTest, InitEmptiesTheFrameworkEntriesAndKeepsTheConfiguration) {
    EXPECT_NE(GameEntryBase::Event, nullptr);
    GameEntryBase::Init();
    EXPECT_EQ(GameEntryBase::Event, nullptr);
    EXPECT_EQ(GameEntryBase::Localization, nullptr);
    EXPECT_EQ(GameEntryBase::Platform.Get(), nullptr);
    EXPECT_EQ(GameEntryBase::QKConfig.Get(), &m_Config);
}

class StayingProcedure : public appfw::ProcedureBase {
public:
    explicit StayingProcedure(std::vector<const char*>& calls) : m_Calls(calls) {}

protected:
    void OnLeave(bool isShutdown) override { m_Calls.push_back(isShutdown ? "leave for shutdown" : "leave"); }

private:
    std::vector<const char*>& m_Calls;
};

TEST_F(GameEntryBaseTest, ShutdownStopsTheFrameworkCore) {
    std::vector<const char*> calls;
    appfw::ProcedureManager procedures;
    std::vector<std::unique_ptr<appfw::ProcedureBase>> list;
    list.push_back(std::make_unique<StayingProcedure>(calls));
    procedures.Initialize(std::move(list));
    procedures.StartProcedure<StayingProcedure>();
    GameEntryBase::Procedure = &procedures;

    QKNotification::AddNotification(6000, *this, &GameEntryBaseTest::OnNotice);
    QKNotification::Push(this, 6000, "ChangeMaskStatus");
    GameEntryBase::Shutdown(ShutdownType::None);
    EXPECT_EQ(calls, std::vector<const char*>{"leave for shutdown"});
    EXPECT_EQ(m_Events.EventCount(), 0);

    QKNotification::AddNotification(6000, *this, &GameEntryBaseTest::OnNotice);  // subscribes anew
    QKNotification::PushNow(this, 6000, "ChangeMaskStatus");
    m_Events.Update();
    EXPECT_EQ(m_Heard, 1);
}

}  // namespace
}  // namespace qk
