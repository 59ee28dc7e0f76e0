// What the framework's loading components (data tables, dictionaries) are given to read an asset, and
// the identity of the requester that they hand back with every completion report.
#pragma once

#include <functional>
#include <string>

namespace appfw {

// Identity of whoever started a load (the preload procedure passes itself), handed back unchanged in the
// success or failure event so that each requester acts on its own loads only. Never dereferenced.
using UserData = const void*;

struct AssetReadResult {
    bool Success = false;
    std::string Content;       // the asset's bytes; for a text asset, its UTF-8 text
    std::string ErrorMessage;  // why the read failed, naming the asset
};
using AssetReadCallback = std::function<void(AssetReadResult result)>;

// Reads one asset by the path the game builds ("Assets/GameMain/QKResources/..."). Calls done exactly
// once, on the main thread, either before returning or on a later frame.
using AssetReader = std::function<void(const std::string& assetName, AssetReadCallback done)>;

}  // namespace appfw
