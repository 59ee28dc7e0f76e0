// How each asset kind is made: the worker thread reads and decodes (PrepareAsset), the main thread
// finishes what needs the engine (textures on the render backend).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/engine/assets/Asset.h"
#include "runtime/engine/assets/AssetSource.h"

namespace engine {
class RenderBackend;
}

namespace engine::detail {

class PreparedAsset {
public:
    virtual ~PreparedAsset() = default;
    // Main thread, once. `renderer` may be null (then textures fail with NoRenderer).
    virtual AssetResult<std::unique_ptr<Asset>> Finish(RenderBackend* renderer) = 0;

    // Damage the asset survived (skipped sprites, a default font); logged as errors on the main thread.
    std::vector<std::string> problems;
};

struct Preparation {
    std::unique_ptr<PreparedAsset> prepared;  // null on failure
    AssetFailure failure;
};

// Any thread: everything that touches no engine state. The path has passed CheckAssetPath.
Preparation PrepareAsset(AssetType type, const AssetSource& source, const std::string& assetPath);

}  // namespace engine::detail
