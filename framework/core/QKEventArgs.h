// The one event class of the notification channel: a pooled record whose event id is the channel id,
// with the notice's key ("Language", "AddBuff", ...) and an optional payload.
#pragma once

#include <any>
#include <string>

#include "runtime/appfw/event/GameEventArgs.h"

namespace qk {

// Taken from the framework's reference pool by Create and given back by the event component once every
// handler has run: a handler copies what it needs and never keeps the record.
class QKEventArgs final : public appfw::GameEventArgs {
public:
    std::string EventType;  // the notice key; several keys may share one channel id
    std::any UserData;      // the payload, or empty

    int Id() const override { return m_eventId; }

    static QKEventArgs* Create(int eventId, std::string eventType, std::any userData);
    void RestStatus(int eventId, std::string eventType, std::any userData);
    static int GetEventId(int myEventId) { return myEventId; }

    // The pool's reset: id 0, no key, no payload.
    void Clear() override;

private:
    int m_eventId = 0;
};

}  // namespace qk
