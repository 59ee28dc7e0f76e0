// Fonts as files: the text engine opens fonts by file name, so a font asset resolves to a file, and to
// the system's DejaVu Sans when the game's font file is missing.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/engine/assets/AssetSource.h"

namespace engine {

// DejaVu Sans from the system package (fonts-dejavu-core); empty when it is not installed.
const std::filesystem::path& DefaultFontFile();

struct FontFileChoice {
    std::filesystem::path file;  // empty when neither the asset's file nor the default font exists
    bool isDefault = false;      // the asset's own file is missing; `file` is the default font
    AssetFailure missing;        // why the asset's own file was not taken (when isDefault or no file)
};

// Any thread; logs nothing.
FontFileChoice ChooseFontFile(const AssetSource& source, std::string_view fontAssetPath);

// The font asset's file; when the asset has none, logs an error naming the asset and gives the default
// font (empty when that is missing too). Main thread.
std::filesystem::path ResolveFontFile(const AssetSource& source, std::string_view fontAssetPath);

}  // namespace engine
