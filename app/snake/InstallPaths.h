// Where the game's files are: an installed game finds its assets beside its executable
// (<prefix>/bin/snake and <prefix>/share/snake-arena/assets); a build tree's executable uses the build's.
#pragma once

#include <filesystem>
#include <string_view>

namespace snake {

// The install layout, relative to the install prefix; the CMake install rules use the same paths.
inline constexpr std::string_view kInstalledAssetsDir = "share/snake-arena/assets";
// The game's icon, relative to the asset folder.
inline constexpr std::string_view kIconFile = "GameMain/QKResources/Texture/GameIcon.png";

// <executable's folder>/../share/snake-arena/assets when that folder exists; otherwise buildTreeAssets.
std::filesystem::path DefaultAssetsDir(const std::filesystem::path& executable, std::string_view buildTreeAssets);

// This process's executable (/proc/self/exe); empty when the system does not tell.
std::filesystem::path RunningExecutable();

}  // namespace snake
