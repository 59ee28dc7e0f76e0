// A font asset: the font file the text engine opens, which is the default font when the game's own
// font file is missing.
#pragma once

#include <filesystem>
#include <string>
#include <utility>

#include "runtime/engine/assets/Asset.h"

namespace engine {

class FontAsset final : public Asset {
public:
    static constexpr AssetType kType = AssetType::Font;

    FontAsset(std::string path, std::filesystem::path file, bool isDefault)
        : Asset(std::move(path)), m_File(std::move(file)), m_IsDefault(isDefault) {}
    AssetType Type() const override { return kType; }

    const std::filesystem::path& File() const { return m_File; }
    // True when the asset's own file was missing and File() is the default font.
    bool IsDefault() const { return m_IsDefault; }

private:
    std::filesystem::path m_File;
    bool m_IsDefault;
};

}  // namespace engine
