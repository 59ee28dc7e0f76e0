// Which logic class a shown entity gets: a value naming the type and making new objects of it, so that
// the game's show helpers can pass the logic class along like any other argument.
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <typeinfo>

#include "runtime/appfw/base/TypeName.h"
#include "runtime/appfw/entity/EntityLogic.h"

namespace appfw {

class EntityLogicType {
public:
    template <std::derived_from<EntityLogic> T>
    static EntityLogicType Of() {
        return EntityLogicType(typeid(T), [] { return std::unique_ptr<EntityLogic>(std::make_unique<T>()); });
    }

    const std::type_info& Type() const { return *m_Type; }
    std::string Name() const { return ReadableTypeName(*m_Type); }
    bool IsTypeOf(const EntityLogic& logic) const { return typeid(logic) == *m_Type; }
    std::unique_ptr<EntityLogic> Create() const { return m_Create(); }

private:
    using Factory = std::unique_ptr<EntityLogic> (*)();
    EntityLogicType(const std::type_info& type, Factory create) : m_Type(&type), m_Create(create) {}

    const std::type_info* m_Type;
    Factory m_Create;
};

}  // namespace appfw
