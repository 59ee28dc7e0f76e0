// The framework's data-node component: a tree of named values reached by paths such as "Player.Skin.Id"
// or "Player/Skin/Id", for loosely coupled code that shares a few values at run time.
#pragma once

#include <string_view>

#include "runtime/appfw/datanode/DataNode.h"

namespace appfw {

// Paths are split at '.', '/' and '\'; empty segments are skipped, and an empty path is the root.
// Main thread only. Node pointers stay valid until the node (or an ancestor) is removed or cleared.
class DataNodeComponent {
public:
    DataNode& Root() { return m_Root; }

    DataNode* GetNode(std::string_view path);
    DataNode& GetOrAddNode(std::string_view path);
    // Removes the node and its subtree; false when there is none (the root itself is only cleared).
    bool RemoveNode(std::string_view path);

    template <DataNodeValueType T>
    T GetData(std::string_view path, T defaultValue = T()) {
        const DataNode* node = GetNode(path);
        return node ? node->GetData<T>(std::move(defaultValue)) : defaultValue;
    }
    // Creates the nodes on the way as needed.
    template <DataNodeValueType T>
    void SetData(std::string_view path, T value) {
        GetOrAddNode(path).SetData<T>(std::move(value));
    }
    void SetData(std::string_view path, const char* value) { GetOrAddNode(path).SetData(value); }

    void Clear() { m_Root.Clear(); }

private:
    // Calls visit(name) for each segment of the path, stopping when it returns false.
    template <class Visit>
    static void ForEachSegment(std::string_view path, Visit&& visit);

    DataNode m_Root{"<Root>", nullptr};
};

}  // namespace appfw
