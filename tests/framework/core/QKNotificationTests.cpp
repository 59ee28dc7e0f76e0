// The notification channel: queued notices wait for the next dispatch, immediate ones run inside the
// push; a handler subscribed twice hears a notice once; removing an unknown handler is silent.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "framework/core/QKNotification.h"
#include "tests/framework/core/CoreTestSupport.h"

namespace qk {
namespace {

// Subscribes handlers under numeric ids, pushes notices and compares the lines the handlers append
// to one vector. The fixture owns that vector: both listeners hold a reference to it, while the
// plain function reaches it through this global pointer, set in SetUp and cleared in TearDown.
// Whole vectors are compared, so the tests pin the order of the calls as well as their number.
// Queued notices arrive only once m_Events.Update() runs.
std::vector<std::string>* g_Heard = nullptr;
// A plain function has no object to carry the vector, hence the global. It may only be called
// while g_Heard is set.
void HeardByFunction(appfw::EventSender, const QKEventArgs& e) { g_Heard->push_back("function " + e.EventType); }

class Listener {
public:
    explicit Listener(std::string name, std::vector<std::string>& heard) : m_Name(std::move(name)), m_Heard(heard) {}
    void OnNotice(appfw::EventSender, const QKEventArgs& e) {
        // The pointer form of any_cast yields null instead of throwing when no int is held, so a
        // notice pushed without a payload is recorded with "-".
        const int* payload = std::any_cast<int>(&e.UserData);
        m_Heard.push_back(m_Name + " " + std::to_string(e.Id()) + " " + e.EventType + " " +
                          (payload ? std::to_string(*payload) : "-"));
    }
    // The word "other" tells this member's lines from those of OnNotice, so a call to the wrong
    // member shows up in the comparison.
    void OnOtherNotice(appfw::EventSender, const QKEventArgs& e) { m_Heard.push_back(m_Name + " other " + e.EventType); }

private:
    std::string m_Name;
    std::vector<std::string>& m_Heard;
};

class QKNotificationTest : public test::RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        g_Heard = &m_Heard;
    }
    void TearDown() override {
        // The vector dies with the fixture; clearing the pointer keeps it from dangling into the
        // next test.
        g_Heard = nullptr;
        RegistryTest::TearDown();
    }

    // Declared before the listeners, which refer to it, so it is built first and destroyed last.
    std::vector<std::string> m_Heard;
    Listener m_Home{"home", m_Heard};
    Listener m_Battle{"battle", m_Heard};
};

TEST_F(QKNotificationTest, QueuedNoticesWaitWhileImmediateOnesRunInsideThePush) {
    QKNotification::AddNotification(6004, m_Home, &Listener::OnNotice);
    // Pushed first but heard second, since it stays queued until Update.
    QKNotification::Push(this, 6004, "EatInvincibleProp", 5);
    QKNotification::PushNow(this, 6004, "ShowAchievementTip", 2121);
    EXPECT_EQ(m_Heard, std::vector<std::string>{"home 6004 ShowAchievementTip 2121"});
    m_Events.Update();
    EXPECT_EQ(m_Heard,
              (std::vector<std::string>{"home 6004 ShowAchievementTip 2121", "home 6004 EatInvincibleProp 5"}));
}

TEST_F(QKNotificationTest, EachHandlerIsSubscribedOncePerId) {
    QKNotification::AddNotification(6000, m_Home, &Listener::OnNotice);
    QKNotification::AddNotification(6000, m_Home, &Listener::OnNotice);
    QKNotification::AddNotification(6000, m_Battle, &Listener::OnNotice);  // same member, other object
    QKNotification::AddNotification(6000, &HeardByFunction);
    QKNotification::AddNotification(6000, &HeardByFunction);
    // The same handler under another id is a separate subscription, so the push to 6000 must not
    // reach it twice.
    QKNotification::AddNotification(7001, m_Home, &Listener::OnNotice);
    QKNotification::PushNow(this, 6000, "ChangeMaskStatus");
    // Five subscriptions under 6000 leave three handlers, called in the order they were first
    // added.
    EXPECT_EQ(m_Heard, (std::vector<std::string>{"home 6000 ChangeMaskStatus -", "battle 6000 ChangeMaskStatus -",
                                                 "function ChangeMaskStatus"}));

    m_Heard.clear();
    QKNotification::RemoveNotification(6000, m_Home, &Listener::OnNotice);
    QKNotification::RemoveNotification(6000, &HeardByFunction);
    QKNotification::RemoveNotification(9001, m_Battle, &Listener::OnNotice);  // never added: silent
    // Only m_Battle is left under 6000. Removing m_Home there must not touch its subscription to
    // 7001, which the next push shows.
    QKNotification::PushNow(this, 6000, "RefreshActivityInfo");
    QKNotification::PushNow(this, 7001, "AddBuff");
    EXPECT_EQ(m_Heard, (std::vector<std::string>{"battle 6000 RefreshActivityInfo -", "home 7001 AddBuff -"}));
}

// Each member of a class is its own handler and calls itself, on any object, in either order of subscribing.
TEST_F(QKNotificationTest, TwoMembersOfOneClassAreTwoHandlers) {
    // The two objects subscribe the same two members in opposite orders, so a result that depended
    // on which member came first would differ between them.
    QKNotification::AddNotification(6000, m_Home, &Listener::OnOtherNotice);
    QKNotification::AddNotification(6000, m_Home, &Listener::OnNotice);
    QKNotification::AddNotification(6000, m_Battle, &Listener::OnNotice);
    QKNotification::AddNotification(6000, m_Battle, &Listener::OnOtherNotice);
    QKNotification::PushNow(this, 6000, "AddBuff");
    EXPECT_EQ(m_Heard, (std::vector<std::string>{"home other AddBuff", "home 6000 AddBuff -", "battle 6000 AddBuff -",
                                                 "battle other AddBuff"}));

    m_Heard.clear();
    // One member is removed from each object, and the other must stay subscribed.
    QKNotification::RemoveNotification(6000, m_Home, &Listener::OnNotice);
    QKNotification::RemoveNotification(6000, m_Battle, &Listener::OnOtherNotice);
    QKNotification::PushNow(this, 6000, "ChangeMaskStatus");
    EXPECT_EQ(m_Heard, (std::vector<std::string>{"home other ChangeMaskStatus", "battle 6000 ChangeMaskStatus -"}));
}

TEST_F(QKNotificationTest, AHandlerDroppedByAShutdownCanSubscribeAgain) {
    QKNotification::AddNotification(6000, m_Home, &Listener::OnNotice);
    // Shutdown drops the handlers. If a record of the old subscription outlived it, the next call
    // would be taken for a duplicate and nothing would be heard.
    m_Events.Shutdown();
    QKNotification::AddNotification(6000, m_Home, &Listener::OnNotice);
    QKNotification::PushNow(this, 6000, "HomeShowCoinEffect");
    EXPECT_EQ(m_Heard, std::vector<std::string>{"home 6000 HomeShowCoinEffect -"});
}

// A plain TEST, without the fixture and its event component. The push must come back with a logged
// error instead of failing on the absent component.
TEST(QKNotificationRegistry, WithoutTheEventComponentNoticesAreDroppedWithAnError) {
    test::LogRecorder log;
    GameEntryBase::Init();
    QKNotification::Push(nullptr, 6000, "ChangeMaskStatus");
    EXPECT_TRUE(log.Has(engine::LogType::Error, "notice 6000 is dropped"));
}

}  // namespace
}  // namespace qk
