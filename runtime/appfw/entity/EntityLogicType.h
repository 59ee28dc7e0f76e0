// Which logic class a shown entity gets: a value naming the type and making new objects of it, so that
// the game's show helpers can pass the logic class along like any other argument.
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "runtime/appfw/base/TypeName.h"
#include "runtime/appfw/entity/EntityLogic.h"

namespace appfw {

class EntityLogicType {
public:
    template <std::derived_from<EntityLogic> T>
    static EntityLogicType Of() {
        // The class's OnUpdate is EntityLogic's own empty one unless the class (or a base) declares one.
        constexpr bool updates = !std::is_same_v<decltype(&T::OnUpdate), void (EntityLogic::*)(float, float)>;
        return EntityLogicType(typeid(T), [] { return std::unique_ptr<EntityLogic>(std::make_unique<T>()); },
                               updates);
    }

    const std::type_info& Type() const { return *m_Type; }
    std::string Name() const { return ReadableTypeName(*m_Type); }
    bool IsTypeOf(const EntityLogic& logic) const { return typeid(logic) == *m_Type; }
    std::unique_ptr<EntityLogic> Create() const { return m_Create(); }
    // Whether the class has an OnUpdate of its own: those without one are never updated.
    bool HasUpdate() const { return m_HasUpdate; }

private:
    using Factory = std::unique_ptr<EntityLogic> (*)();
    EntityLogicType(const std::type_info& type, Factory create, bool hasUpdate)
        : m_Type(&type), m_Create(create), m_HasUpdate(hasUpdate) {}

    const std::type_info* m_Type;
    Factory m_Create;
    bool m_HasUpdate;
};

}  // namespace appfw
