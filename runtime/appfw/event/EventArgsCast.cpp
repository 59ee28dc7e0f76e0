// The error line of a handler handed arguments of another class than its event's.
#include "runtime/appfw/event/EventArgsCast.h"

#include <string>

#include "runtime/engine/core/Log.h"

namespace appfw::detail {

void LogWrongEventArgs(const GameEventArgs& e, std::string_view handler) {
    engine::Log::Error(std::string(handler) + ": event " + std::to_string(e.Id()) +
                       " arrived with arguments of another class; ignored.");
}

}  // namespace appfw::detail
