// CustomEventHandler: relays the pointer events of its object (drag, end of drag, click, press,
// release, enter, exit) to callbacks a screen sets, for objects that are no button.
#pragma once

#include <functional>

#include "runtime/engine/scene/Component.h"
#include "runtime/engine/ui/events/EventHandlers.h"

namespace engine {
// Passes pointer events on to replaceable callbacks. Every handler override hands its own Action
// and the event to Relay, which calls the Action if one is set. The handlers keep no state between
// events, so a callback can be set, replaced or cleared between them, and takes effect from the
// next event on.
class TemplateFields;
}

namespace qk {

class CustomEventHandler : public engine::Behaviour<CustomEventHandler>,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler,
                           public engine::IPointerClickHandler,
                           public engine::IPointerDownHandler,
                           public engine::IPointerUpHandler,
                           public engine::IPointerEnterHandler,
                           public engine::IPointerExitHandler {
public:
    using Action = std::function<void(engine::PointerEventData&)>;

    // Each called with the event, when set.
    Action ActionDrag;
    Action ActionEndDrag;
    Action ActionPointerClick;
    Action ActionPointerDown;
    Action ActionPointerUp;
    Action ActionPointerEnter;
    Action ActionPointerExit;

    // The event goes on by non-const reference, so whatever the callback changes in it is seen by
    // the caller.
    void OnDrag(engine::PointerEventData& eventData) override { Relay(ActionDrag, eventData); }
    void OnEndDrag(engine::PointerEventData& eventData) override { Relay(ActionEndDrag, eventData); }
    void OnPointerClick(engine::PointerEventData& eventData) override { Relay(ActionPointerClick, eventData); }
    void OnPointerDown(engine::PointerEventData& eventData) override { Relay(ActionPointerDown, eventData); }
    void OnPointerUp(engine::PointerEventData& eventData) override { Relay(ActionPointerUp, eventData); }
    void OnPointerEnter(engine::PointerEventData& eventData) override { Relay(ActionPointerEnter, eventData); }
    void OnPointerExit(engine::PointerEventData& eventData) override { Relay(ActionPointerExit, eventData); }

    // Nothing is read from a template: the callbacks can only be set from code, after the
    // component exists.
    void ReadFields(engine::TemplateFields&) {}

private:
    // The action is run by reference, not from a copy, so a callback must not replace or clear its
    // own Action while it runs.
    static void Relay(const Action& action, engine::PointerEventData& eventData) {
        // Calling an empty std::function throws, so an event without a callback ends here.
        if (action) action(eventData);
    }
};

}  // namespace qk
