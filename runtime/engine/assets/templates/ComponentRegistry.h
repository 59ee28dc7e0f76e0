// The component registry: component type names (as templates write them) to a factory and a field
// reader, so that the game's components are attached from templates by name.
#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/scene/Component.h"

namespace engine {

// A component type reads its own fields when it has `void ReadFields(TemplateFields& fields)`.
template <class T>
concept ReadsTemplateFields = requires(T& component, TemplateFields& fields) {
    component.ReadFields(fields);
};

// Filled at start-up, then only read (main thread).
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    // Reads the fields into the new component, which is attached to its (inactive) object already.
    using FieldReader = std::function<void(Component& component, TemplateFields& fields)>;
    // Reads a node's rect transform fields: the extension point of the UI toolkit.
    using RectTransformReader = std::function<void(GameObject& object, TemplateFields& fields)>;

    struct Entry {
        Factory create;
        FieldReader readFields;  // may be empty: the type has no fields
    };

    // Replaces an entry of the same name.
    void Register(std::string typeName, Factory create, FieldReader readFields = {});
    // Default-constructed; fields read by T::ReadFields when T has it.
    template <std::derived_from<Component> T>
    void Register(std::string typeName) {
        FieldReader read;
        if constexpr (ReadsTemplateFields<T>)
            read = [](Component& c, TemplateFields& f) { static_cast<T&>(c).ReadFields(f); };
        Register(
            std::move(typeName), [] { return std::make_unique<T>(); }, std::move(read));
    }
    // Default-constructed; fields read by `readFields`, for components that know nothing of templates.
    template <std::derived_from<Component> T>
    void Register(std::string typeName, std::function<void(T&, TemplateFields&)> readFields) {
        Register(
            std::move(typeName), [] { return std::make_unique<T>(); },
            [read = std::move(readFields)](Component& c, TemplateFields& f) { read(static_cast<T&>(c), f); });
    }

    // nullptr for an unknown name.
    const Entry* Find(std::string_view typeName) const;

    void SetRectTransformReader(RectTransformReader reader) { m_RectTransformReader = std::move(reader); }
    const RectTransformReader& GetRectTransformReader() const { return m_RectTransformReader; }

private:
    std::map<std::string, Entry, std::less<>> m_Entries;
    RectTransformReader m_RectTransformReader;
};

}  // namespace engine
