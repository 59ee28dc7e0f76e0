// Keeping a damaged save file for inspection instead of overwriting it: the store moves it aside
// under a time-stamped name and starts a fresh file in its place.
#pragma once

#include <filesystem>

namespace engine {

// Renames `file` to "<file>.corrupt-<UTC yyyymmddThhmmssZ>" (with "-2", "-3", ... when that name is
// taken), together with SQLite's "-wal" and "-shm" companions when they exist, so that the moved file
// still opens with its log. Logs an error naming both paths. False (logged) when the file cannot be
// moved, or a companion can be neither moved nor removed: the caller must then not open the path.
bool MoveCorruptFileAside(const std::filesystem::path& file);

}  // namespace engine
