// One node of the framework's data-node tree: a name, an optional typed value (bool, int, float or
// text) and named children kept in the order they were added.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace appfw {

template <class T>
concept DataNodeValueType =
    std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, std::string>;

// A node owns its children; its parent pointer is valid for as long as the node exists.
class DataNode {
public:
    DataNode(std::string name, DataNode* parent) : m_Name(std::move(name)), m_Parent(parent) {}
    DataNode(const DataNode&) = delete;
    DataNode& operator=(const DataNode&) = delete;

    const std::string& Name() const { return m_Name; }
    // The path from the root's children down to this node, joined by '.'; empty for the root.
    std::string FullName() const;
    DataNode* Parent() const { return m_Parent; }

    int ChildCount() const { return static_cast<int>(m_Children.size()); }
    DataNode* GetChild(int index) const;
    DataNode* GetChild(std::string_view name) const;
    DataNode& GetOrAddChild(std::string_view name);
    // Removes the child and everything under it; pointers to them become invalid.
    bool RemoveChild(std::string_view name);

    bool HasData() const { return !std::holds_alternative<std::monostate>(m_Value); }
    // The value when it holds a T, else defaultValue (a value of another type is not converted).
    template <DataNodeValueType T>
    T GetData(T defaultValue = T()) const {
        const T* value = std::get_if<T>(&m_Value);
        return value ? *value : defaultValue;
    }
    template <DataNodeValueType T>
    void SetData(T value) {
        m_Value = std::move(value);
    }
    void SetData(const char* value) { m_Value = std::string(value); }
    void ClearData() { m_Value = std::monostate(); }

    // Drops the value and every child.
    void Clear();

private:
    std::string m_Name;
    DataNode* m_Parent;
    std::vector<std::unique_ptr<DataNode>> m_Children;
    std::variant<std::monostate, bool, int, float, std::string> m_Value;
};

}  // namespace appfw
