// The installed asset folder (set with --assets): maps "Assets/GameMain/..." onto
// "<folder>/GameMain/..." and reads the files there.
#pragma once

#include <filesystem>

#include "runtime/engine/assets/AssetSource.h"

namespace engine {

class AssetFolder final : public AssetSource {
public:
    explicit AssetFolder(std::filesystem::path root);

    const std::filesystem::path& Root() const { return m_Root; }
    // The file path of the asset whether or not it exists; RefusedPath for paths CheckAssetPath refuses.
    AssetResult<std::filesystem::path> MapPath(std::string_view assetPath) const;

    AssetResult<std::string> Read(std::string_view assetPath) const override;
    AssetResult<std::filesystem::path> FindFile(std::string_view assetPath) const override;

private:
    std::filesystem::path m_Root;
};

}  // namespace engine
