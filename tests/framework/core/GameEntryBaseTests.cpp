// The process-wide reset that tests and the game's shutdown use (the resets its owners add run in their
// order, once the registry is empty), and the framework shutdown:
// procedures leave, queued events are dropped undelivered, notification subscriptions are forgotten.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/core/GameEntryBase.h"
#include "framework/core/ProcessStateResets.h"
#include "framework/core/QKInstance.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/appfw/procedure/ProcedureBase.h"
#include "runtime/appfw/procedure/ProcedureManager.h"
#include "tests/framework/core/CoreTestSupport.h"

namespace qk {
namespace {

// Ends the process state through GameEntryBase's reset and shutdown calls, then checks what is
// left of services, handles, subscriptions and queued events. The fixture's m_Events stands in the
// Event entry and lives on after the entry is emptied, so a test can register it again and fire at
// it to learn who still listens. CountingService, AddedReset and StayingProcedure are probes that
// write down their calls. They write to places that outlive them, because the code under test
// destroys or merely calls them and the checks come afterwards.
class GameEntryBaseTest : public test::RegistryTest {
public:
    void OnNotice(appfw::EventSender, const QKEventArgs&) { ++m_Heard; }

protected:
    int m_Heard = 0;
    engine::Camera* m_Camera = nullptr;
};

// A service that notes how often it is made, initialised and destroyed, and listens to one notice.
class CountingService : public QKInstance<CountingService> {
public:
    // The counters are static so that they can be read after the reset has destroyed the instance.
    // They also live on from test to test, so the test zeroes them before its first use of the
    // service.
    static inline int Made = 0;
    static inline int Destroyed = 0;
    static inline int Heard = 0;  // by any instance
    static inline bool EventsReachableAtDestruction = false;

    CountingService() { ++Made; }
    ~CountingService() override {
        ++Destroyed;
        // Read while the service is being destroyed: true here means the reset ends services
        // before it empties the entries.
        EventsReachableAtDestruction = GameEntryBase::Event != nullptr;
    }
    void OnNotice(appfw::EventSender, const QKEventArgs&) { ++Heard; }

protected:
    // The class has no unsubscribe of its own, so the later check that Heard stays 0 shows the
    // subscription ended along with the service.
    void InitData() override { QKNotification::AddNotification(6001, *this, &CountingService::OnNotice); }
};

TEST_F(GameEntryBaseTest, ResetProcessStateEndsServicesSubscriptionsAndEveryEntry) {
    CountingService::Made = CountingService::Destroyed = CountingService::Heard = 0;
    CountingService& first = CountingService::Instance();
    EXPECT_EQ(&CountingService::Instance(), &first);
    // Taken before the reset on purpose: it follows the registration, not the address. When the
    // same &m_Events is registered again below, this handle still answers null.
    const RegisteredRef<appfw::EventComponent> events(GameEntryBase::Event);
    ASSERT_EQ(events.Get(), &m_Events);
    // The camera entry needs a real object first, otherwise the null check after the reset would
    // prove nothing.
    m_Camera = &m_Scene.CreateGameObject("Camera").AddComponent<engine::Camera>();
    GameEntryBase::UICamera = m_Camera;

    GameEntryBase::ResetProcessState();
    EXPECT_EQ(CountingService::Destroyed, 1);
    EXPECT_TRUE(CountingService::EventsReachableAtDestruction) << "services go while the registry is filled";
    EXPECT_EQ(events.Get(), nullptr);
    EXPECT_EQ(GameEntryBase::Event, nullptr);
    EXPECT_EQ(GameEntryBase::QKConfig.Get(), nullptr);
    EXPECT_EQ(GameEntryBase::Platform.Get(), nullptr);
    EXPECT_EQ(GameEntryBase::UICamera.Get(), nullptr);

    GameEntryBase::Event = &m_Events;  // the same component again, after the reset
    EXPECT_EQ(events.Get(), nullptr) << "a handle from before the reset stays stale";
    // Fires on the component directly and at once, with the id the destroyed service had listened
    // to.
    m_Events.FireNow(this, QKEventArgs::Create(6001, "ChangeMaskStatus", {}));
    EXPECT_EQ(CountingService::Heard, 0) << "the destroyed service's subscription was taken back";
    CountingService::Instance();
    EXPECT_EQ(CountingService::Made, 2) << "the next use makes a fresh service";
    // The fresh service subscribed again when it was made, so this one notice takes Heard from 0
    // to 1.
    QKNotification::PushNow(this, 6001, "ChangeMaskStatus");
    EXPECT_EQ(CountingService::Heard, 1);
}

// Resets added under names of their own (a second Add of a name is ignored, so a second round of the
// tests in one process adds nothing), each noting its name and whether the registry was still filled.
struct AddedReset {
    static inline std::vector<std::string_view> Ran;
    // Once true it stays true until a case clears it, so false means that no noted reset saw a
    // filled registry, or that none ran.
    static inline bool RegistryFilled = false;

    static void Note(std::string_view name) {
        // Only a view is kept, so callers must pass names that outlive the list; the tests pass
        // string literals.
        Ran.push_back(name);
        RegistryFilled = RegistryFilled || GameEntryBase::Event != nullptr;
    }
    // Names() covers the whole process and may hold resets that are not from this test. Only the
    // "test." names are kept, in their given order.
    static std::vector<std::string_view> Ours(const std::vector<std::string_view>& names) {
        std::vector<std::string_view> ours;
        std::copy_if(names.begin(), names.end(), std::back_inserter(ours),
                     [](std::string_view name) { return name.starts_with("test."); });
        return ours;
    }
};

TEST_F(GameEntryBaseTest, AddedResetsRunGameFirstThenFrameworkEachByNameOnceTheRegistryIsEmpty) {
    // Added against the expected order, Framework before Game and b before a, so that "test.c",
    // "test.a", "test.b" can only come from sorting by layer and then by name.
    ProcessStateResets::Add(ResetLayer::Framework, "test.b", [] { AddedReset::Note("test.b"); });
    // The one reset of kind Cache: a restart or quit shutdown runs it alone, while the
    // process-state reset runs it in its usual place among the others.
    ProcessStateResets::Add(ResetLayer::Framework, "test.a", [] { AddedReset::Note("test.a"); }, ResetKind::Cache);
    ProcessStateResets::Add(ResetLayer::Game, "test.c", [] { AddedReset::Note("test.c"); });
    // Were this accepted, "test.a" would appear twice in the names and "test.a twice" would be
    // noted in the runs.
    ProcessStateResets::Add(ResetLayer::Game, "test.a", [] { AddedReset::Note("test.a twice"); });
    const std::vector<std::string_view> order{"test.c", "test.a", "test.b"};
    EXPECT_EQ(AddedReset::Ours(ProcessStateResets::Names()), order);

    const struct {
        const char* name;
        void (*run)();
        std::vector<std::string_view> ran;
        bool registryFilled;
    } cases[] = {
        {"the process-state reset", [] { GameEntryBase::ResetProcessState(); }, order, false},
        {"a shutdown for a restart: the caches first", [] { GameEntryBase::Shutdown(ShutdownType::Restart); },
         {"test.a"}, true},
        {"a shutdown to quit: the caches first", [] { GameEntryBase::Shutdown(ShutdownType::Quit); }, {"test.a"}, true},
        {"a shutdown without a type: nothing", [] { GameEntryBase::Shutdown(ShutdownType::None); }, {}, false},
    };
    for (const auto& c : cases) {
        // Registered anew for each case, because the process-state reset in the first one empties
        // the entry and the shutdown cases after it expect to find it filled.
        GameEntryBase::Event = &m_Events;
        AddedReset::Ran.clear();
        AddedReset::RegistryFilled = false;
        c.run();
        EXPECT_EQ(AddedReset::Ran, c.ran) << c.name;
        EXPECT_EQ(AddedReset::RegistryFilled, c.registryFilled) << c.name;
    }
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
    // Declared before the manager, so it is destroyed after it; the procedure the manager owns
    // writes through a reference to this list.
    std::vector<const char*> calls;
    appfw::ProcedureManager procedures;
    std::vector<std::unique_ptr<appfw::ProcedureBase>> list;
    list.push_back(std::make_unique<StayingProcedure>(calls));
    procedures.Initialize(std::move(list));
    procedures.StartProcedure<StayingProcedure>();
    GameEntryBase::Procedure = &procedures;

    QKNotification::AddNotification(6000, *this, &GameEntryBaseTest::OnNotice);
    // Push only queues. Nothing updates the component before the shutdown, so this event is still
    // waiting when the shutdown drops it.
    QKNotification::Push(this, 6000, "ChangeMaskStatus");
    GameEntryBase::Shutdown(ShutdownType::None);
    EXPECT_EQ(calls, std::vector<const char*>{"leave for shutdown"});
    EXPECT_EQ(m_Events.EventCount(), 0);

    QKNotification::AddNotification(6000, *this, &GameEntryBaseTest::OnNotice);  // subscribes anew
    QKNotification::PushNow(this, 6000, "ChangeMaskStatus");
    m_Events.Update();
    // The one notice heard is the PushNow. Had the event pushed before the shutdown survived in
    // the queue, Update would have delivered it too and the count would be 2.
    EXPECT_EQ(m_Heard, 1);
}

}  // namespace
}  // namespace qk
