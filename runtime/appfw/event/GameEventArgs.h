// Base of every event the event component carries: a pooled record whose Id() routes it to the
// handlers subscribed to that id. Senders take the record from the reference pool and hand it over.
#pragma once

#include "runtime/appfw/reference/IReference.h"

namespace appfw {

class GameEventArgs : public IReference {
public:
    // The event id subscribers register with; one value per event class (or per notification channel).
    virtual int Id() const = 0;
};

}  // namespace appfw
