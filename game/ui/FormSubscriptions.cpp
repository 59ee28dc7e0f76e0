// Making and taking back a form's subscriptions.
#include "game/ui/FormSubscriptions.h"

#include <algorithm>
#include <utility>

#include "framework/core/GameEntryBase.h"
#include "runtime/engine/ui/widgets/Button.h"

namespace qk::main {

void FormSubscriptions::Subscribe(int eventId, appfw::EventHandler handler) {
    appfw::EventComponent* events = GameEntryBase::Event;
    if (!events || Holds(eventId)) return;
    Add(eventId, events->Subscribe(eventId, std::move(handler)));
}

void FormSubscriptions::Add(int eventId, appfw::EventToken token) {
    if (token == 0) return;
    m_EventIds.push_back(eventId);
    m_Undo.push_back([events = RegisteredRef(GameEntryBase::Event), eventId, token] {
        if (appfw::EventComponent* live = events.Get()) live->Unsubscribe(eventId, token);
    });
}

void FormSubscriptions::OnClick(engine::Button* button, std::function<void()> handler) {
    Subscribe(button, &engine::Button::OnClick, std::move(handler));
}

void FormSubscriptions::Clear() {
    // Moved out first: a removal that runs a handler may not fill the list it walks. The storage comes back
    // then, so that a form opened again (a pop-up, a reserved instance) subscribes without allocating.
    std::vector<std::function<void()>> undo;
    undo.swap(m_Undo);
    m_EventIds.clear();
    for (const std::function<void()>& take : undo) take();
    undo.clear();
    if (m_Undo.empty()) m_Undo.swap(undo);
}

bool FormSubscriptions::Holds(int eventId) const {
    return std::find(m_EventIds.begin(), m_EventIds.end(), eventId) != m_EventIds.end();
}

}  // namespace qk::main
