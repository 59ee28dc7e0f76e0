// Notification records taken from and reset for the reference pool, so that pushing a notice
// allocates nothing once the pool is warm.
#include "framework/core/QKEventArgs.h"

#include "runtime/appfw/reference/ReferencePool.h"

namespace qk {

QKEventArgs* QKEventArgs::Create(int eventId, std::string eventType, std::any userData) {
    QKEventArgs* e = appfw::ReferencePool::Acquire<QKEventArgs>();
    e->RestStatus(eventId, std::move(eventType), std::move(userData));
    return e;
}

void QKEventArgs::RestStatus(int eventId, std::string eventType, std::any userData) {
    m_eventId = eventId;
    EventType = std::move(eventType);
    UserData = std::move(userData);
}

void QKEventArgs::Clear() {
    m_eventId = 0;
    EventType.clear();
    UserData.reset();
}

}  // namespace qk
