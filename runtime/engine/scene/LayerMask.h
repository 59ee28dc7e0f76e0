// Layers 0..31 by name (the project's layer table) and LayerMask, a bit set of layers used by
// physics queries, the collision matrix and cameras.
#pragma once

#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    static constexpr int kLayerCount = 32;

    int value = 0;  // bit n set: layer n included

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}  // NOLINT: implicit both ways, like the engine's
    constexpr operator int() const { return value; }  // NOLINT

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && ((value >> layer) & 1) != 0;
    }

    // The layer with this name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    // The name of a layer; "" for an unnamed or out-of-range layer.
    static const std::string& LayerToName(int layer);
    // Mask of the named layers; names that name no layer add nothing.
    template <class... Names>
    static int GetMask(const Names&... names) {
        return (0 | ... | BitOf(std::string_view(names)));
    }

    // Project set-up: names a layer ("" frees it). Built in: 0 "Default", 1 "TransparentFX",
    // 2 "Ignore Raycast", 4 "Water", 5 "UI".
    static void SetLayerName(int layer, std::string name);
    // Back to the built-in names only; for tests.
    static void ResetLayerNames();

private:
    static int BitOf(std::string_view name);
};

}  // namespace engine
