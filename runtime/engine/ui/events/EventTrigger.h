// EventTrigger: a component that turns the UI events reaching its object into callbacks, one list
// per event type, so a template's object can be hooked to pointer events without a handler class.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "runtime/engine/core/Signal.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/ui/events/EventHandlers.h"

namespace engine {

enum class EventTriggerType : std::uint8_t {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    Drag,
    Drop,
    Scroll,
    UpdateSelected,
    Select,
    Deselect,
    InitializePotentialDrag,
    BeginDrag,
    EndDrag,
};

// "PointerDown", "BeginDrag", ... as templates spell them; FromName is case-sensitive.
std::string_view EventTriggerTypeName(EventTriggerType type);
std::optional<EventTriggerType> EventTriggerTypeFromName(std::string_view name);

// Implements every handler interface, so it takes part in bubbling for all of them: an object with an
// EventTrigger handles pointer down, click and drag itself even when its list for them is empty (the
// parent's handlers no longer see those events), as a game developer expects of this component.
// Callbacks get the event as BaseEventData; pointer events answer AsPointer() with their pointer data.
class EventTrigger final : public Behaviour<EventTrigger>,
                           public IPointerEnterHandler,
                           public IPointerExitHandler,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IInitializePotentialDragHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler,
                           public IDropHandler,
                           public IScrollHandler,
                           public ISelectHandler,
                           public IDeselectHandler,
                           public IUpdateSelectedHandler {
public:
    using Callback = Signal<BaseEventData&>;
    struct Entry {
        EventTriggerType EventId;
        Callback Callbacks;
    };

    EventTrigger() = default;
    // A copy keeps the entries and their event types but no callbacks: those were bound to the
    // original's neighbours and would act on the wrong objects.
    EventTrigger(const EventTrigger& other);

    // Entries fire in the order added; several entries may share a type. An entry added during a
    // callback fires from the next event on.
    Entry& AddEntry(EventTriggerType type);
    int EntryCount() const { return static_cast<int>(m_Entries.size()); }
    Entry& GetEntry(int index) const;
    // Subscribes to the first entry of `type`, adding one when there is none.
    SubscriptionToken AddListener(EventTriggerType type, std::function<void(BaseEventData&)> callback);
    bool RemoveListener(EventTriggerType type, SubscriptionToken token);

    void OnPointerEnter(PointerEventData& eventData) override { Fire(EventTriggerType::PointerEnter, eventData); }
    void OnPointerExit(PointerEventData& eventData) override { Fire(EventTriggerType::PointerExit, eventData); }
    void OnPointerDown(PointerEventData& eventData) override { Fire(EventTriggerType::PointerDown, eventData); }
    void OnPointerUp(PointerEventData& eventData) override { Fire(EventTriggerType::PointerUp, eventData); }
    void OnPointerClick(PointerEventData& eventData) override { Fire(EventTriggerType::PointerClick, eventData); }
    void OnInitializePotentialDrag(PointerEventData& eventData) override {
        Fire(EventTriggerType::InitializePotentialDrag, eventData);
    }
    void OnBeginDrag(PointerEventData& eventData) override { Fire(EventTriggerType::BeginDrag, eventData); }
    void OnDrag(PointerEventData& eventData) override { Fire(EventTriggerType::Drag, eventData); }
    void OnEndDrag(PointerEventData& eventData) override { Fire(EventTriggerType::EndDrag, eventData); }
    void OnDrop(PointerEventData& eventData) override { Fire(EventTriggerType::Drop, eventData); }
    void OnScroll(PointerEventData& eventData) override { Fire(EventTriggerType::Scroll, eventData); }
    void OnSelect(BaseEventData& eventData) override { Fire(EventTriggerType::Select, eventData); }
    void OnDeselect(BaseEventData& eventData) override { Fire(EventTriggerType::Deselect, eventData); }
    void OnUpdateSelected(BaseEventData& eventData) override { Fire(EventTriggerType::UpdateSelected, eventData); }

private:
    void Fire(EventTriggerType type, BaseEventData& eventData);

    // Boxed: a callback may add entries while an entry's signal is emitting.
    std::vector<std::unique_ptr<Entry>> m_Entries;
};

}  // namespace engine
