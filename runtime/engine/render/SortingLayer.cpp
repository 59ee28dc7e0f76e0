// The sorting-layer table: every name ever registered keeps its id; the current order is a list of
// ids, and a per-id place array answers GetLayerValueFromID in constant time on the draw path.
#include "runtime/engine/render/SortingLayer.h"

#include <algorithm>

#include "runtime/engine/core/Log.h"

namespace engine {
namespace {

// Turns layer names into lasting ids and ids into places in the drawing order. An id indexes both
// namesById and placeById, so the two grow together, while orderedNames is indexed by place.
// SetLayers rebuilds the places and the lookups read them; a name that was dropped keeps its id
// with place -1.
struct Table {
    std::vector<std::string> namesById{"Default"};  // every name registered, by id
    std::vector<int> placeById{0};                  // -1: not in the current list
    std::vector<std::string> orderedNames{"Default"};
};

Table& State() {
    static Table table;
    return table;
}

int IdOf(Table& table, const std::string& name) {
    const auto it = std::find(table.namesById.begin(), table.namesById.end(), name);
    if (it != table.namesById.end()) return static_cast<int>(it - table.namesById.begin());
    table.namesById.push_back(name);
    table.placeById.push_back(-1);
    return static_cast<int>(table.namesById.size()) - 1;
}

}  // namespace

bool SortingLayer::SetLayers(std::span<const std::string> namesInOrder) {
    Table& table = State();
    std::vector<int> ids;
    bool ok = true;
    for (const std::string& name : namesInOrder) {
        // An empty name gets -1 without going through IdOf, which would register it for good.
        const int id = name.empty() ? -1 : IdOf(table, name);
        if (id < 0 || std::find(ids.begin(), ids.end(), id) != ids.end()) {
            Log::Error(name.empty() ? std::string("SortingLayer: skipped an empty layer name")
                                    : "SortingLayer: skipped the repeated layer '" + name + "'");
            ok = false;
            continue;
        }
        ids.push_back(id);
    }
    // A list of Back, Front becomes Default 0, Back 1, Front 2; a list of Back, Default stays as
    // given, with Default at 1.
    if (std::find(ids.begin(), ids.end(), kDefaultId) == ids.end()) ids.insert(ids.begin(), kDefaultId);
    std::fill(table.placeById.begin(), table.placeById.end(), -1);
    table.orderedNames.clear();
    for (std::size_t place = 0; place < ids.size(); ++place) {
        table.placeById[static_cast<std::size_t>(ids[place])] = static_cast<int>(place);
        table.orderedNames.push_back(table.namesById[static_cast<std::size_t>(ids[place])]);
    }
    return ok;
}

void SortingLayer::ResetLayers() { State() = Table{}; }

int SortingLayer::NameToID(std::string_view name) {
    const Table& table = State();
    // A name that is registered but not in the current list gives -1, as an unknown one does.
    for (std::size_t id = 0; id < table.namesById.size(); ++id)
        if (table.namesById[id] == name && table.placeById[id] >= 0) return static_cast<int>(id);
    return -1;
}

bool SortingLayer::IsValid(int id) {
    const Table& table = State();
    return id >= 0 && static_cast<std::size_t>(id) < table.placeById.size() &&
           table.placeById[static_cast<std::size_t>(id)] >= 0;
}

// The reference points into namesById, which can reallocate when SetLayers registers a new name,
// so copy the string to keep it.
const std::string& SortingLayer::IDToName(int id) {
    static const std::string none;
    return IsValid(id) ? State().namesById[static_cast<std::size_t>(id)] : none;
}

int SortingLayer::GetLayerValueFromID(int id) {
    // The fallback has a place because SetLayers puts "Default" in every list. That place need not
    // be 0: it is wherever the list puts "Default".
    const int valid = IsValid(id) ? id : kDefaultId;
    return State().placeById[static_cast<std::size_t>(valid)];
}

const std::vector<std::string>& SortingLayer::LayerNames() { return State().orderedNames; }

}  // namespace engine
