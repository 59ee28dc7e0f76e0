// The user data folder from the environment, its override, and folder creation with errors logged.
#include "runtime/engine/storage/PersistentDataPath.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "runtime/engine/core/Log.h"

namespace engine {
namespace {

// Picks the folder for saved data from a fixed order of sources: the override, XDG_DATA_HOME, the
// home folder, and last a path relative to the working directory. The choice is made afresh at
// each call, so a changed override shows in the next one. The override is one path shared by the
// whole process with no lock, so it has to be set before other threads ask for the folder.
constexpr const char* GameFolderName = "snake-arena";

// Built at the first call, so it is ready even during static initialisation; empty means no
// override.
std::filesystem::path& OverridePath() {
    static std::filesystem::path path;
    return path;
}

// An absolute path from the environment variable, or empty when it is unset, empty or relative.
std::filesystem::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return {};
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

std::filesystem::path HomeFolder() {
    std::filesystem::path home = AbsoluteFromEnvironment("HOME");
    if (!home.empty()) return home;
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        // Copied into the path, because a later getpwuid call may overwrite the entry.
        home = entry->pw_dir;
        if (home.is_absolute()) return home;
    }
    return {};
}

}  // namespace

std::filesystem::path PersistentDataPath() {
    if (!OverridePath().empty()) return OverridePath();
    if (std::filesystem::path xdg = AbsoluteFromEnvironment("XDG_DATA_HOME"); !xdg.empty())
        return xdg / GameFolderName;
    const std::filesystem::path home = HomeFolder();
    if (home.empty()) {
        Log::Warning("No home folder (HOME is unset): saved data goes to ./snake-arena");
        return GameFolderName;
    }
    return home / ".local" / "share" / GameFolderName;
}

void SetPersistentDataPath(const std::filesystem::path& folder) { OverridePath() = folder; }

bool CreateFolder(const std::filesystem::path& folder) {
    if (folder.empty()) return true;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // create_directories also returns false for a folder that already exists, so its result is
    // ignored and the disk is asked instead.
    if (!error && std::filesystem::is_directory(folder, error)) return true;
    const std::string reason = error ? error.message() : std::string("a file of that name is in the way");
    Log::Error("Cannot create the folder '" + folder.string() + "': " + reason);
    return false;
}

}  // namespace engine
