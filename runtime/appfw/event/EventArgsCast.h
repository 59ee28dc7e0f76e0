// The checked cast every event handler reads its arguments through, so that a record of another class
// fired under the handler's id is logged and ignored instead of being read as the wrong type.
#pragma once

#include <concepts>
#include <string_view>

#include "runtime/appfw/event/GameEventArgs.h"

namespace appfw {

namespace detail {
void LogWrongEventArgs(const GameEventArgs& e, std::string_view handler);
}  // namespace detail

// The arguments as T, or nullptr (with an error naming `handler` and the event id) when they are of
// another class; the handler then returns without acting.
template <class T>
    requires std::derived_from<T, GameEventArgs>
const T* EventArgsAs(const GameEventArgs& e, std::string_view handler) {
    if (const auto* typed = dynamic_cast<const T*>(&e)) return typed;
    detail::LogWrongEventArgs(e, handler);
    return nullptr;
}

}  // namespace appfw
