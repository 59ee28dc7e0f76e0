// Event dispatch: queued batches swap buffers so that events fired during a dispatch wait for the next
// Update; handler lists follow engine::Signal's rule for changes during an emit.
#include "runtime/appfw/event/EventComponent.h"

#include <cassert>
#include <string>

#include "runtime/appfw/reference/ReferencePool.h"
#include "runtime/engine/core/Log.h"

namespace appfw {

// Routes pooled event records to the handler list of their id, either inside the firing call or as
// a batch on Update. Both paths check the record with Accepts, pass it through Dispatch and then
// release it to the pool. Shutdown leaves nothing behind, so running it again from the destructor
// is harmless.
EventComponent::~EventComponent() { Shutdown(); }

EventToken EventComponent::Subscribe(int id, EventHandler handler) {
    if (!handler) {
        engine::Log::Error("Event component: can not subscribe an empty handler to event " + std::to_string(id) + ".");
        return 0;
    }
    // Indexing creates the id's list on its first subscription; the lookups below use find, so
    // asking about an unknown id adds no entry.
    return m_Handlers[id].Subscribe(std::move(handler));
}

bool EventComponent::Unsubscribe(int id, EventToken token) {
    auto it = m_Handlers.find(id);
    return it != m_Handlers.end() && it->second.Unsubscribe(token);
}

bool EventComponent::Check(int id, EventToken token) const {
    auto it = m_Handlers.find(id);
    return it != m_Handlers.end() && it->second.IsSubscribed(token);
}

int EventComponent::Count(int id) const {
    auto it = m_Handlers.find(id);
    return it == m_Handlers.end() ? 0 : static_cast<int>(it->second.Count());
}

bool EventComponent::Accepts(const GameEventArgs* e) const {
    if (!e) {
        engine::Log::Error("Event component: can not fire a null event.");
        return false;
    }
    if (!ReferencePool::IsInUse(e)) {
        engine::Log::Error("Event component: event " + std::to_string(e->Id()) +
                           " was not acquired from the reference pool and is not fired.");
        return false;
    }
    return true;
}

void EventComponent::Fire(EventSender sender, GameEventArgs* e) {
    if (Accepts(e)) m_Queue.push_back({sender, e});
}

void EventComponent::FireNow(EventSender sender, GameEventArgs* e) {
    if (!Accepts(e)) return;
    Dispatch(sender, *e);
    ReferencePool::Release(e);
}

void EventComponent::Update() {
    assert(!m_Updating && "EventComponent::Update called from inside a dispatch");
    if (m_Queue.empty()) return;
    m_Updating = true;
    // After the swap a handler's Fire appends to m_Queue, not to the vector being looped over.
    // With A and B queued and A's handler firing C, this call delivers A and B, and C waits.
    m_Dispatching.swap(m_Queue);
    for (const QueuedEvent& queued : m_Dispatching) {
        Dispatch(queued.Sender, *queued.Args);
        ReferencePool::Release(queued.Args);
    }
    m_Dispatching.clear();
    m_Updating = false;
}

void EventComponent::Dispatch(EventSender sender, GameEventArgs& e) {
    auto it = m_Handlers.find(e.Id());
    // A list stays in the map after its last handler unsubscribes, so it must also be tested for
    // being empty, or the default handler would miss the event.
    if (it != m_Handlers.end() && !it->second.Empty()) {
        it->second.Emit(sender, e);
    } else if (m_DefaultHandler) {
        m_DefaultHandler(sender, e);
    }
}

void EventComponent::Shutdown() {
    assert(!m_Updating && "EventComponent::Shutdown called from inside a dispatch");
    // Outside Update m_Dispatching is empty, so m_Queue holds every undelivered record.
    for (const QueuedEvent& queued : m_Queue) ReferencePool::Release(queued.Args);
    m_Queue.clear();
    m_Handlers.clear();
    m_DefaultHandler = nullptr;
}

}  // namespace appfw
