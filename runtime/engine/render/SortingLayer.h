// Sorting layers by name: the project's ordered list of renderer layers ("Default" first), stable
// ids for renderers to keep, and each layer's place in the order, which is what draw sorting uses.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Process-wide, main thread only. Ids stay with their name for the whole run (a layer dropped by
// SetLayers and added again gets its old id back); a renderer keeps an id, and the draw order reads
// the id's current place, so reordering the layers needs no renderer to change.
class SortingLayer {
public:
    static constexpr int kDefaultId = 0;  // "Default" always exists with this id

    // Project set-up (the game's layer list from its data): the layers in drawing order, back to
    // front. "Default" is kept (first unless the list places it); empty and repeated names are
    // skipped with an error. Returns false when any name was skipped.
    static bool SetLayers(std::span<const std::string> namesInOrder);
    // Back to "Default" alone; ids handed out before are forgotten. For tests.
    static void ResetLayers();

    // The id of a layer in the list, or -1 when no such layer exists.
    static int NameToID(std::string_view name);
    // "" for an id that names no layer in the list.
    static const std::string& IDToName(int id);
    static bool IsValid(int id);
    // Place in the drawing order (0 = drawn first); a stale id counts as "Default".
    static int GetLayerValueFromID(int id);
    static int GetLayerValueFromName(std::string_view name) { return GetLayerValueFromID(NameToID(name)); }
    // Names in drawing order.
    static const std::vector<std::string>& LayerNames();
};

}  // namespace engine
