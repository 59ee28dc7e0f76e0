// What a component sees of its entry in a template: typed reads of its fields, and references to
// other objects of the template by path, set once the whole tree exists.
#pragma once

#include <concepts>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/engine/assets/templates/TemplateValues.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {

// The references of one instantiation, resolved together once every object of the tree exists.
class TemplateReferences {
public:
    // Sets the target; false when the object at the path has nothing of the wanted type.
    using Resolver = std::function<bool(GameObject& target)>;

    void Add(std::string path, std::string where, Resolver resolve);
    // Looks each path up from `root` (Transform::Find) in the order they were added; a path that names
    // nothing, or an object without the wanted component, logs an error and leaves the reference empty.
    void ResolveAll(GameObject& root);

private:
    struct Pending {
        std::string path;
        std::string where;  // the template, node, component and field, for the log
        Resolver resolve;
    };
    std::vector<Pending> m_Pending;
};

// Main thread, during instantiation only (references hold the addresses of the component's fields).
class TemplateFields {
public:
    // `where` names the template, the node path and the component ("template 'X', node 'A/B', component C").
    TemplateFields(const nlohmann::json& fields, std::string where, TemplateReferences& references);

    bool Has(std::string_view name) const { return m_Fields.contains(name); }

    // Supported: bool, int, float, std::string, Vector2, Vector3, Color (TemplateValues.h), and
    // std::vector of those (a JSON array). True when the field is present and has the right shape;
    // a present field of another shape logs an error naming the field and leaves `out` as it was.
    template <class T>
    bool Read(std::string_view name, T& out) {
        const nlohmann::json* value = Take(name);
        if (!value) return false;
        if (ReadValue(*value, out)) return true;
        Error(name, "has the wrong shape: " + value->dump());
        return false;
    }
    bool ReadRotation(std::string_view name, Quaternion& out);

    // An object of this template by its path from the template root ("" the root itself, "Panel/Ok"
    // below it); T is GameObject, Transform or a component type (the first such component on that
    // object). Set after the whole tree is built and before any Awake.
    template <class T>
    void Reference(std::string_view name, Ref<T>& out) {
        std::string path;
        if (!Read(name, path)) return;
        AddReference(name, std::move(path), [&out](GameObject& target) { return Bind(target, out); });
    }
    // A JSON array of paths; `out` gets one entry per path (empty where a path names nothing).
    template <class T>
    void Reference(std::string_view name, std::vector<Ref<T>>& out) {
        std::vector<std::string> paths;
        if (!Read(name, paths)) return;
        out.assign(paths.size(), Ref<T>());
        for (std::size_t i = 0; i < paths.size(); ++i)
            AddReference(name, std::move(paths[i]), [&out, i](GameObject& target) { return Bind(target, out[i]); });
    }

    // The field's JSON as it is, for shapes a component reads itself; null when absent.
    const nlohmann::json* Raw(std::string_view name) { return Take(name); }
    // Logs an error naming the field (for values a component checks itself).
    void Error(std::string_view name, std::string_view message) const;
    // Fields of the template that nothing read, sorted.
    std::vector<std::string> Unread() const;
    const std::string& Where() const { return m_Where; }

private:
    const nlohmann::json* Take(std::string_view name);
    void AddReference(std::string_view name, std::string path, TemplateReferences::Resolver resolve);

    template <class T>
    static bool ReadValue(const nlohmann::json& value, T& out) {
        return ReadTemplateValue(value, out);
    }
    template <class T>
    static bool ReadValue(const nlohmann::json& value, std::vector<T>& out) {
        if (!value.is_array()) return false;
        std::vector<T> items(value.size());
        for (std::size_t i = 0; i < value.size(); ++i)
            if (!ReadTemplateValue(value[i], items[i])) return false;
        out = std::move(items);
        return true;
    }

    template <class T>
    static bool Bind(GameObject& target, Ref<T>& out) {
        if constexpr (std::is_same_v<T, GameObject>) {
            out = Ref<T>(target);
        } else if constexpr (std::is_same_v<T, Transform>) {
            out = Ref<T>(target.transform());
        } else {
            static_assert(std::derived_from<T, Component>, "references point at objects, transforms or components");
            T* component = target.GetComponent<T>();
            if (!component) return false;
            out = Ref<T>(component);
        }
        return true;
    }

    const nlohmann::json& m_Fields;
    std::string m_Where;
    TemplateReferences& m_References;
    std::set<std::string, std::less<>> m_Taken;
};

}  // namespace engine
