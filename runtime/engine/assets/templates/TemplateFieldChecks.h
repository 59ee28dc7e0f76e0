// Checked field reads for component field readers: a value that must also pass a rule (a radius
// that is not negative) and a name out of a fixed set (a draw mode). A failure is logged and skipped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/engine/assets/templates/TemplateFields.h"

namespace engine {

// Like TemplateFields::Read for the single values of TemplateValues.h, and the value must also pass
// `passes`; one that does not logs "field 'x' <rule>, not <value>" and leaves `out` as it was.
template <class T, class Rule>
bool ReadChecked(TemplateFields& fields, std::string_view name, T& out, Rule passes, std::string_view rule) {
    const nlohmann::json* raw = fields.Raw(name);
    if (!raw) return false;
    T value{};
    if (!ReadTemplateValue(*raw, value)) {
        fields.Error(name, "has the wrong shape: " + raw->dump());
        return false;
    }
    if (!passes(value)) {
        fields.Error(name, std::string(rule) + ", not " + raw->dump());
        return false;
    }
    out = value;
    return true;
}

template <class E>
struct FieldChoice {
    std::string_view name;  // as templates write it
    E value;
};

// A text field naming one of `choices`; another text logs the names it could have been.
template <class E, std::size_t N>
bool ReadChoice(TemplateFields& fields, std::string_view name, const FieldChoice<E> (&choices)[N], E& out) {
    std::string text;
    if (!fields.Read(name, text)) return false;
    std::string known;
    for (const FieldChoice<E>& choice : choices) {
        if (choice.name == text) {
            out = choice.value;
            return true;
        }
        known += (known.empty() ? "" : ", ") + std::string(choice.name);
    }
    fields.Error(name, "is '" + text + "', not one of " + known);
    return false;
}

}  // namespace engine
