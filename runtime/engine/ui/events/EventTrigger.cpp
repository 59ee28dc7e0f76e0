// The event trigger's entry list, its copy rule and the type names templates use.
#include "runtime/engine/ui/events/EventTrigger.h"

#include <array>
#include <cassert>

namespace engine {
namespace {

// Forwards UI events to callbacks through a list of entries, each pairing an event type with a
// signal. Fire emits the entries of the given type in list order, while AddListener and
// RemoveListener look entries up by type. The names are indexed by the enum's value, which serves
// the conversion between type and text in both directions.
constexpr std::array<std::string_view, 14> kTypeNames = {
    "PointerEnter", "PointerExit", "PointerDown", "PointerUp",   "PointerClick", "Drag",      "Drop",
    "Scroll", "UpdateSelected", "Select", "Deselect", "InitializePotentialDrag", "BeginDrag", "EndDrag",
};
// EndDrag is 13, so 13 + 1 matches the 14 names. Only the count is checked; the order must be kept
// equal to the enum's by hand.
static_assert(kTypeNames.size() == static_cast<std::size_t>(EventTriggerType::EndDrag) + 1);

}  // namespace

std::string_view EventTriggerTypeName(EventTriggerType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < kTypeNames.size() ? kTypeNames[index] : std::string_view{};
}

std::optional<EventTriggerType> EventTriggerTypeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kTypeNames.size(); ++i)
        if (kTypeNames[i] == name) return static_cast<EventTriggerType>(i);
    return std::nullopt;
}

EventTrigger::EventTrigger(const EventTrigger& other) : Behaviour(other) {
    for (const auto& entry : other.m_Entries) AddEntry(entry->EventId);
}

EventTrigger::Entry& EventTrigger::AddEntry(EventTriggerType type) {
    m_Entries.push_back(std::make_unique<Entry>(Entry{type, {}}));
    return *m_Entries.back();
}

EventTrigger::Entry& EventTrigger::GetEntry(int index) const {
    assert(index >= 0 && index < EntryCount());
    return *m_Entries[static_cast<std::size_t>(index)];
}

SubscriptionToken EventTrigger::AddListener(EventTriggerType type, std::function<void(BaseEventData&)> callback) {
    for (const auto& entry : m_Entries)
        if (entry->EventId == type) return entry->Callbacks.Subscribe(std::move(callback));
    return AddEntry(type).Callbacks.Subscribe(std::move(callback));
}

bool EventTrigger::RemoveListener(EventTriggerType type, SubscriptionToken token) {
    // The search goes on past an entry that does not know the token, since callbacks may also sit
    // in a later entry of the same type.
    for (const auto& entry : m_Entries)
        if (entry->EventId == type && entry->Callbacks.Unsubscribe(token)) return true;
    return false;
}

void EventTrigger::Fire(EventTriggerType type, BaseEventData& eventData) {
    // The count is taken up front, so with 2 entries a third added by a callback waits for the
    // next event. Indexing stays valid when that addition reallocates the vector, where an
    // iterator would not.
    const std::size_t count = m_Entries.size();
    for (std::size_t i = 0; i < count; ++i)
        if (m_Entries[i]->EventId == type) m_Entries[i]->Callbacks.Emit(eventData);
}

}  // namespace engine
