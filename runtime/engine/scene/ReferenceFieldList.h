// A component's template references written down once: {field name, member} pairs that both read the
// paths from the component's template fields and point the references into the copy on Instantiate.
#pragma once

#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "runtime/engine/scene/Ref.h"

namespace engine {

// Member is a Ref<T> or a std::vector<Ref<T>> of Owner (a base's member is accepted: its pointer
// converts to one of Owner).
template <class Owner, class Member>
struct ReferenceField {
    std::string_view Name;
    Member Owner::*Pointer;
};

// Declared public in the component, after the members it names:
//     static constexpr ReferenceFieldList ReferenceFields{ReferenceField{"label", &Popup::m_Label}, ...};
// The component's ReadFields calls ReferenceFields.Read (in its source file, where the referenced types
// are complete), and Behaviour<Owner> remaps them on every copy; a shared base that is no Behaviour of
// its own calls Remap from its RemapReferences.
template <class OwnerType, class... Members>
class ReferenceFieldList {
public:
    using Owner = OwnerType;

    constexpr explicit ReferenceFieldList(ReferenceField<Owner, Members>... fields) : m_Fields(fields...) {}

    // Fields is TemplateFields (a parameter, so that declaring a list does not need its header).
    template <class Fields>
    void Read(Owner& owner, Fields& fields) const {
        std::apply([&](const auto&... field) { (fields.Reference(field.Name, owner.*field.Pointer), ...); },
                   m_Fields);
    }

    void Remap(Owner& owner, const ReferenceRemap& remap) const {
        std::apply([&](const auto&... field) { (RemapMember(remap, owner.*field.Pointer), ...); }, m_Fields);
    }

private:
    template <class T>
    static void RemapMember(const ReferenceRemap& remap, Ref<T>& ref) {
        remap.Remap(ref);
    }
    template <class T>
    static void RemapMember(const ReferenceRemap& remap, std::vector<Ref<T>>& refs) {
        for (Ref<T>& ref : refs) remap.Remap(ref);
    }

    std::tuple<ReferenceField<Owner, Members>...> m_Fields;
};

// Deduces the owner and members from the pairs: ReferenceFieldList{ReferenceField{"label", &Popup::m_Label}}.
template <class Owner, class... Members>
ReferenceFieldList(ReferenceField<Owner, Members>...) -> ReferenceFieldList<Owner, Members...>;

// The type declares a list of its own (not only one inherited from a base).
template <class T>
concept HasOwnReferenceFields = requires {
    typename std::remove_cvref_t<decltype(T::ReferenceFields)>::Owner;
} && std::is_same_v<typename std::remove_cvref_t<decltype(T::ReferenceFields)>::Owner, T>;

}  // namespace engine
