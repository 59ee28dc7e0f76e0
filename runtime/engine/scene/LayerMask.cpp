// The process-wide table of layer names. Main thread only.
#include "runtime/engine/scene/LayerMask.h"

#include <array>
#include <cassert>

namespace engine {
namespace {

using NameTable = std::array<std::string, LayerMask::kLayerCount>;

NameTable BuiltInNames() {
    NameTable names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

NameTable& Names() {
    static NameTable names = BuiltInNames();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // of them, layer 3 in the built-in table.
    if (name.empty()) return -1;
    const NameTable& names = Names();
    // Names are not kept unique; the lowest layer with the name wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    static const std::string none;
    if (layer < 0 || layer >= kLayerCount) return none;
    return Names()[static_cast<std::size_t>(layer)];
}

int LayerMask::BitOf(std::string_view name) {
    const int layer = NameToLayer(name);
    // An unknown name gives 0 instead of shifting by -1. "Water" is layer 4, so its mask is 16;
    // layer 31 sets the sign bit and makes the mask negative.
    return layer < 0 ? 0 : 1 << layer;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    assert(layer >= 0 && layer < kLayerCount);
    if (layer >= 0 && layer < kLayerCount) Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

void LayerMask::ResetLayerNames() { Names() = BuiltInNames(); }

}  // namespace engine
