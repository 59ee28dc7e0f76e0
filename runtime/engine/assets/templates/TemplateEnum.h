// Reading an enumeration field of a template by its value name ("Vertical", "Clamped").
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "runtime/engine/assets/templates/TemplateFields.h"

namespace engine {

// Sets `out` to the value named by the field; an unknown name is reported naming the field and the
// field is skipped (`out` keeps its value).
template <class E>
void ReadEnum(TemplateFields& fields, std::string_view name, std::initializer_list<std::pair<const char*, E>> names,
              E& out) {
    std::string text;
    if (!fields.Read(name, text)) return;
    for (const auto& [valueName, value] : names) {
        if (text == valueName) {
            out = value;
            return;
        }
    }
    fields.Error(name, "has no value '" + text + "'");
}

}  // namespace engine
