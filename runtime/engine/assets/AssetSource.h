// Where the asset system reads from: the installed asset folder in the game, something in memory in
// tests. Asset paths are those the game builds ("Assets/GameMain/...").
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/engine/assets/Asset.h"

namespace engine {

// Implementations are called from the asset worker thread and the main thread at the same time.
class AssetSource {
public:
    virtual ~AssetSource() = default;

    // The whole content of the asset's file (bytes in a string). Failures: RefusedPath, MissingFile,
    // ReadError, each with a message naming the asset path.
    virtual AssetResult<std::string> Read(std::string_view assetPath) const = 0;
    // The file that holds the asset, for readers that open files by name (the text engine's fonts).
    virtual AssetResult<std::filesystem::path> FindFile(std::string_view assetPath) const = 0;
};

}  // namespace engine
