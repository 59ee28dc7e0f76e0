// The asset folder of an installed game versus the build tree's.
#include "app/snake/InstallPaths.h"

#include <system_error>

namespace snake {

// Picks the asset folder from the executable's location; an empty path, which RunningExecutable
// returns on failure, goes straight to the build tree's folder.
std::filesystem::path DefaultAssetsDir(const std::filesystem::path& executable, std::string_view buildTreeAssets) {
    if (!executable.empty()) {
        // For /usr/bin/snake the two parent steps give /usr, so /usr/share/snake-arena/assets is
        // tried.
        const std::filesystem::path installed = executable.parent_path().parent_path() / kInstalledAssetsDir;
        std::error_code error;
        // With the error code, a failed lookup gives false instead of throwing.
        if (std::filesystem::is_directory(installed, error)) return installed;
    }
    return std::filesystem::path(buildTreeAssets);
}

std::filesystem::path RunningExecutable() {
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable;
}

}  // namespace snake
