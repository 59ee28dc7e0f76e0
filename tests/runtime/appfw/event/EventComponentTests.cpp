// Event component: queued versus immediate delivery, changes to the handler lists during a dispatch,
// events fired from handlers, and the return of every event record to the reference pool.
#include <gtest/gtest.h>

#include <string>

#include "runtime/appfw/event/EventComponent.h"
#include "runtime/appfw/reference/ReferencePool.h"
#include "tests/runtime/appfw/LogCapture.h"

namespace appfw {
namespace {

// Drives an EventComponent through a fixture whose handlers append to one trace string, so a
// single comparison shows which handlers ran, in what order and with which event. Records come
// from ReferencePool through TestEventArgs::Create and are handed to Fire, which holds them until
// Update, or to FireNow, which dispatches them inside the call. The fixture notes the pool's
// in-use count before a test and compares it once the component is shut down, so a record that is
// not given back fails the test that fired it.
constexpr int kPing = 10;
constexpr int kPong = 11;

struct TestEventArgs : GameEventArgs {
    int EventId = 0;
    std::string Label;
    int Id() const override { return EventId; }
    void Clear() override {
        EventId = 0;
        Label.clear();
    }
    // The record counts as in use from here on. Firing it passes on the duty to give it back; one
    // created but never fired would fail the count in TearDown.
    static TestEventArgs* Create(int id, std::string label) {
        auto* e = ReferencePool::Acquire<TestEventArgs>();
        e->EventId = id;
        e->Label = std::move(label);
        return e;
    }
};

class EventComponentTest : public ::testing::Test {
protected:
    void SetUp() override { m_UsingBefore = ReferencePool::GetInfo<TestEventArgs>().UsingReferenceCount; }
    void TearDown() override {
        // Shutdown has to come before the count, because events still queued hold their records
        // until then.
        m_Events.Shutdown();
        EXPECT_EQ(ReferencePool::GetInfo<TestEventArgs>().UsingReferenceCount, m_UsingBefore) << "an event record leaked";
    }

    // A handler that appends "<name>:<label> " to the trace.
    EventHandler Record(const std::string& name) {
        // The name is captured by value since the handler runs long after Record has returned. The
        // cast holds because TestEventArgs is the one record type these tests fire.
        return [this, name](EventSender, const GameEventArgs& e) {
            m_Trace += name + ":" + static_cast<const TestEventArgs&>(e).Label + " ";
        };
    }
    void Fire(int id, const std::string& label) { m_Events.Fire(this, TestEventArgs::Create(id, label)); }
    void FireNow(int id, const std::string& label) { m_Events.FireNow(this, TestEventArgs::Create(id, label)); }

    EventComponent m_Events;
    std::string m_Trace;
    int m_UsingBefore = 0;
    testing::LogCapture m_Log;
};

TEST_F(EventComponentTest, QueuedEventsWaitForUpdateAndKeepFiringOrder) {
    m_Events.Subscribe(kPing, Record("a"));
    m_Events.Subscribe(kPing, Record("b"));
    m_Events.Subscribe(kPong, Record("c"));
    Fire(kPing, "1");
    Fire(kPong, "2");
    // Fired last but first in the trace: it overtakes the two queued events and is not part of the
    // EventCount of 2.
    FireNow(kPing, "now");
    EXPECT_EQ(m_Trace, "a:now b:now ");
    EXPECT_EQ(m_Events.EventCount(), 2);
    m_Events.Update();
    EXPECT_EQ(m_Trace, "a:now b:now a:1 b:1 c:2 ");
    EXPECT_EQ(m_Events.EventCount(), 0);
}

TEST_F(EventComponentTest, EventsFiredDuringDispatch) {
    // A queued fire from a handler waits for the next Update; an immediate one runs inside the handler.
    m_Events.Subscribe(kPing, [this](EventSender, const GameEventArgs& e) {
        const auto& args = static_cast<const TestEventArgs&>(e);
        m_Trace += "ping:" + args.Label + " ";
        // Just the first ping fires more events, so "ping:2" marks where the rest of the queue was
        // delivered.
        if (args.Label == "1") {
            Fire(kPong, "queued");
            FireNow(kPong, "now");
        }
    });
    m_Events.Subscribe(kPong, Record("pong"));
    Fire(kPing, "1");
    Fire(kPing, "2");
    // The queued pong is added while this Update is running. If the same Update also delivered it,
    // "pong:queued" would already stand after "ping:2" in the first trace.
    m_Events.Update();
    EXPECT_EQ(m_Trace, "ping:1 pong:now ping:2 ");
    m_Events.Update();
    EXPECT_EQ(m_Trace, "ping:1 pong:now ping:2 pong:queued ");
}

TEST_F(EventComponentTest, HandlerChangesDuringDispatch) {
    struct Case {
        const char* name;
        bool immediate;
        const char* expected;
    };
    // "first" unsubscribes "second" (skipped at once) and subscribes "late" (hears the next event only).
    const Case cases[] = {
        {"queued", false, "first:1 first:2 late:2 "},
        {"now", true, "first:1 first:2 late:2 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Handlers of the earlier case refer to that pass's second and late, which no longer
        // exist, so they must be gone before anything fires again.
        m_Events.Shutdown();
        m_Trace.clear();
        // Both tokens are declared before the handler that refers to them; second is filled in
        // after that handler is subscribed but before an event fires. Zero in late means not
        // subscribed yet.
        EventToken second = 0;
        EventToken late = 0;
        m_Events.Subscribe(kPing, [&](EventSender, const GameEventArgs& e) {
            m_Trace += "first:" + static_cast<const TestEventArgs&>(e).Label + " ";
            m_Events.Unsubscribe(kPing, second);
            // Without the test, event 2 would subscribe another "late" and the final count would
            // be 3.
            if (!late) late = m_Events.Subscribe(kPing, Record("late"));
        });
        second = m_Events.Subscribe(kPing, Record("second"));
        if (c.immediate) {
            FireNow(kPing, "1");
            FireNow(kPing, "2");
        } else {
            Fire(kPing, "1");
            Fire(kPing, "2");
            m_Events.Update();
        }
        EXPECT_EQ(m_Trace, c.expected);
        EXPECT_FALSE(m_Events.Check(kPing, second));
        EXPECT_TRUE(m_Events.Check(kPing, late));
        EXPECT_FALSE(m_Events.Unsubscribe(kPing, second));
        EXPECT_EQ(m_Events.Count(kPing), 2);
    }
}

TEST_F(EventComponentTest, RecordsGoBackToThePoolAfterDispatchOrShutdown) {
    const GameEventArgs* seen = nullptr;
    m_Events.Subscribe(kPing, [&](EventSender sender, const GameEventArgs& e) {
        EXPECT_EQ(sender, this);
        EXPECT_TRUE(ReferencePool::IsInUse(&e));
        seen = &e;
    });
    Fire(kPing, "1");
    m_Events.Update();
    ASSERT_NE(seen, nullptr);
    // The pointer is used as an address to look up; the record's fields must not be read after
    // dispatch.
    EXPECT_FALSE(ReferencePool::IsInUse(seen));
    FireNow(kPing, "2");
    EXPECT_FALSE(ReferencePool::IsInUse(seen));
    Fire(kPing, "never delivered");  // TearDown's Shutdown must give it back
}

TEST_F(EventComponentTest, DefaultHandlerHearsEventsWithoutSubscribers) {
    m_Events.SetDefaultHandler(Record("default"));
    const EventToken token = m_Events.Subscribe(kPing, Record("ping"));
    FireNow(kPing, "1");
    FireNow(kPong, "2");
    m_Events.Unsubscribe(kPing, token);
    // With its one subscriber removed, kPing falls to the default handler, just as kPong did
    // without ever having one.
    FireNow(kPing, "3");
    EXPECT_EQ(m_Trace, "ping:1 default:2 default:3 ");
}

TEST_F(EventComponentTest, RecordsNotFromThePoolAreRefused) {
    m_Events.Subscribe(kPing, Record("ping"));
    TestEventArgs local;
    local.EventId = kPing;
    m_Events.Fire(this, &local);
    m_Events.FireNow(this, &local);
    m_Events.FireNow(this, nullptr);
    m_Events.Update();
    EXPECT_EQ(m_Trace, "");
    // One error for each refused call: two for the stack record, one for null.
    EXPECT_EQ(m_Log.Errors().size(), 3u);
}

}  // namespace
}  // namespace appfw
