// The user data folder, where the player's progress and settings are saved, and the mkdir -p helper
// that creates it on demand. The folder follows the XDG base directories unless --data-dir overrides it.
#pragma once

#include <filesystem>

namespace engine {

// The folder given to SetPersistentDataPath; otherwise $XDG_DATA_HOME/snake-arena when XDG_DATA_HOME is
// an absolute path (the XDG rules ignore relative ones), otherwise $HOME/.local/share/snake-arena.
// Only computes the path: CreateFolder makes it exist.
std::filesystem::path PersistentDataPath();

// Main thread, before the first use of saved data (the executable's --data-dir). An empty path restores
// the default.
void SetPersistentDataPath(const std::filesystem::path& folder);

// mkdir -p: creates the folder and any missing parents; true when it exists afterwards. An empty path is
// the current folder (true). False, logged with the folder and the reason, when something is in the way
// (a file of that name, no permission).
bool CreateFolder(const std::filesystem::path& folder);

}  // namespace engine
