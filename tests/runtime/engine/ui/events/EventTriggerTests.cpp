// The event trigger: listeners per event type fire with the pointer's data; copies keep the entries
// but not the listeners.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "runtime/engine/ui/events/EventTrigger.h"
#include "tests/runtime/engine/ui/events/EventTestSupport.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

// Adds one logging listener per event type, plays a scripted press, drag, release and scroll over
// the area, and compares the log in exact order. The trigger is copied only afterwards, to compare
// its entries with the original's.
TEST_F(EventSystemTest, EventTriggerCallsItsListenersPerEventType) {
    GameObject& area = scene.CreateGameObject("TouchArea");
    raycaster->Add(area, {0, 0, 400, 400});
    auto& trigger = area.AddComponent<EventTrigger>();
    for (EventTriggerType type : {EventTriggerType::PointerDown, EventTriggerType::PointerUp,
                                  EventTriggerType::PointerClick, EventTriggerType::BeginDrag,
                                  EventTriggerType::Drag, EventTriggerType::EndDrag, EventTriggerType::Scroll}) {
        // Captures the type by value, because the loop variable is gone by the time the events
        // fire.
        trigger.AddListener(type, [this, type](BaseEventData& data) {
            PointerEventData* pointer = data.AsPointer();
            // A failed assertion returns from this listener only, before the null pointer is used.
            ASSERT_NE(pointer, nullptr);
            const int x = static_cast<int>(pointer->Position.x);
            log.push_back(std::string(EventTriggerTypeName(type)) + "@" + std::to_string(x));
        });
    }
    const SubscriptionToken removed = trigger.AddListener(EventTriggerType::PointerDown, [this](BaseEventData&) {
        log.push_back("removed listener");
    });
    // Were the listener still attached, "removed listener" would turn up in the log and break the
    // exact match below.
    EXPECT_TRUE(trigger.RemoveListener(EventTriggerType::PointerDown, removed));

    script->Press(0, -1, {100, 100});
    // 30 pixels from the press is past the drag threshold, so this one move gives both BeginDrag
    // and Drag at 130.
    script->Move(1, -1, {130, 100});
    script->Release(2, -1, {130, 100});
    script->Scroll(3, {0, 1});
    RunScript();
    // The trigger handles drag and click alike, so a drag released over it also clicks.
    EXPECT_THAT(log, ElementsAre("PointerDown@100", "BeginDrag@130", "Drag@130", "PointerUp@130", "PointerClick@130",
                                 "EndDrag@130", "Scroll@130"));

    const EventTrigger& copy = Instantiate(trigger);
    // Equal counts are required first, since the loop uses one index for both triggers.
    ASSERT_EQ(copy.EntryCount(), trigger.EntryCount());
    for (int i = 0; i < copy.EntryCount(); ++i) {
        EXPECT_EQ(copy.GetEntry(i).EventId, trigger.GetEntry(i).EventId);
        EXPECT_TRUE(copy.GetEntry(i).Callbacks.Empty());
    }
}

TEST(EventTriggerType, NamesRoundTrip) {
    // Relies on the values running without gaps from 0 to EndDrag.
    for (int i = 0; i <= static_cast<int>(EventTriggerType::EndDrag); ++i) {
        const auto type = static_cast<EventTriggerType>(i);
        EXPECT_EQ(EventTriggerTypeFromName(EventTriggerTypeName(type)), type);
    }
    // Names are matched with their exact case; an unknown one gives an empty result.
    EXPECT_FALSE(EventTriggerTypeFromName("pointerdown").has_value());
}

}  // namespace
}  // namespace engine::test
