// Data-node children and names.
// Children are searched linearly: a node has a handful of them, and insertion order must show.
#include "runtime/appfw/datanode/DataNode.h"

#include <algorithm>

namespace appfw {

// Builds paths and manages the children of one node. Names are matched exactly, and GetOrAddChild
// adds only after a failed search, which keeps names unique among siblings.
std::string DataNode::FullName() const {
    if (!m_Parent) return {};
    std::string parentName = m_Parent->FullName();
    // A child of the root has an empty parent name and so gets no leading dot: "a" under the root,
    // then "a.b" below it.
    return parentName.empty() ? m_Name : parentName + "." + m_Name;
}

DataNode* DataNode::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return m_Children[static_cast<std::size_t>(index)].get();
}

DataNode* DataNode::GetChild(std::string_view name) const {
    for (const auto& child : m_Children)
        if (child->Name() == name) return child.get();
    return nullptr;
}

DataNode& DataNode::GetOrAddChild(std::string_view name) {
    if (DataNode* child = GetChild(name)) return *child;
    m_Children.push_back(std::make_unique<DataNode>(std::string(name), this));
    return *m_Children.back();
}

bool DataNode::RemoveChild(std::string_view name) {
    auto it = std::find_if(m_Children.begin(), m_Children.end(), [name](const auto& child) { return child->Name() == name; });
    if (it == m_Children.end()) return false;
    // The name may be a view into the child being erased, as when DataNodeComponent::RemoveNode
    // passes node->Name(), so it must not be read after this.
    m_Children.erase(it);
    return true;
}

void DataNode::Clear() {
    m_Value = std::monostate();
    m_Children.clear();
}

}  // namespace appfw
