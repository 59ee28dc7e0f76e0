// The rules for asset paths as the game builds them ("Assets/GameMain/QKResources/UI/..."): which
// paths are accepted, and the file extensions the engine gives its own asset kinds.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/engine/assets/Asset.h"

namespace engine {

// Every asset path starts with this; the rest is the path inside the installed asset folder.
inline constexpr std::string_view kAssetPathPrefix = "Assets/";
// A sprite atlas: JSON describing the sprites of the PNG beside it (docs/templates.md).
inline constexpr std::string_view kSpriteAtlasExtension = ".spriteatlas";
// An object template: a JSON tree of objects and components (docs/templates.md).
inline constexpr std::string_view kObjectTemplateExtension = ".template";
// A scene file; the game builds such paths but loads none.
inline constexpr std::string_view kSceneExtension = ".scene";

// Empty when the path is acceptable, otherwise why it is refused. Accepted: "Assets/" followed by one
// or more '/'-separated names, none empty, "." or "..", with no backslash, NUL or leading '/'.
// Such a path can never name a file outside the asset folder.
std::string CheckAssetPath(std::string_view assetPath);

// The RefusedPath failure (its message says why) for a path CheckAssetPath refuses; nullopt otherwise.
std::optional<AssetFailure> RefusalOf(std::string_view assetPath);

// The path with control characters shown as \xNN, for log lines (a refused path may hold a NUL).
std::string PrintableAssetPath(std::string_view assetPath);

// "Assets/UI/Common/Atlas/Common.spriteatlas" -> "Assets/UI/Common/Atlas"; "" without a '/'.
std::string_view AssetFolderOf(std::string_view assetPath);
// "Assets/UI/Common/Atlas/Common.spriteatlas" -> "Common": the file name up to its last '.'.
std::string_view AssetFileStem(std::string_view assetPath);

}  // namespace engine
