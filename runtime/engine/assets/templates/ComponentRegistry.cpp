// Registry lookups by type name.
#include "runtime/engine/assets/templates/ComponentRegistry.h"

#include <cassert>

namespace engine {

// Stores each component type's factory and optional field reader under its name, for Find to look
// up.
void ComponentRegistry::Register(std::string typeName, Factory create, FieldReader readFields) {
    assert(create && "a component type needs a factory");
    m_Entries.insert_or_assign(std::move(typeName), Entry{std::move(create), std::move(readFields)});
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view typeName) const {
    const auto it = m_Entries.find(typeName);
    // Map nodes stay put, so this pointer survives later registrations; one of the same name
    // changes the entry it points to.
    return it == m_Entries.end() ? nullptr : &it->second;
}

}  // namespace engine
