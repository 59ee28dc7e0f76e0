// Data-node paths: one walk over the segments serves lookup, creation and removal.
// Reading never creates nodes; only SetData and GetOrAddNode do.
#include "runtime/appfw/datanode/DataNodeComponent.h"

namespace appfw {

// Splits a path at '.', '/' or '\' and hands each segment to a visitor, which walks down from the
// root and can stop the walk by answering false. An empty path visits nothing, so it names the
// root itself.
template <class Visit>
void DataNodeComponent::ForEachSegment(std::string_view path, Visit&& visit) {
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = path.find_first_of("./\\", start);
        const std::string_view segment = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Empty segments are skipped, so "a//b" and "/a.b/" both reach the same node as "a.b".
        if (!segment.empty() && !visit(segment)) return;
        if (end == std::string_view::npos) return;
        start = end + 1;
    }
}

DataNode* DataNodeComponent::GetNode(std::string_view path) {
    DataNode* node = &m_Root;
    ForEachSegment(path, [&node](std::string_view name) {
        node = node->GetChild(name);
        // Stops at the first missing child, before the null node would be used for the next
        // segment.
        return node != nullptr;
    });
    return node;
}

DataNode& DataNodeComponent::GetOrAddNode(std::string_view path) {
    DataNode* node = &m_Root;
    ForEachSegment(path, [&node](std::string_view name) {
        node = &node->GetOrAddChild(name);
        return true;
    });
    return *node;
}

bool DataNodeComponent::RemoveNode(std::string_view path) {
    DataNode* node = GetNode(path);
    if (!node) return false;
    // The root has no parent to remove it from, so it is emptied in place and stays usable.
    if (!node->Parent()) {
        node->Clear();
        return true;
    }
    return node->Parent()->RemoveChild(node->Name());
}

}  // namespace appfw
