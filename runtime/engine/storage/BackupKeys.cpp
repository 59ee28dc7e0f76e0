// Backup key names, shared by the store's unreadable rows and the game's unreadable records.
#include "runtime/engine/storage/BackupKeys.h"

namespace engine {

std::string BackupKey(std::string_view key, int n) {
    std::string backup = std::string(key) + ".corrupt";
    if (n > 1) backup += "." + std::to_string(n);
    return backup;
}

// The part before the mark must not be empty, so ".corrupt" alone is refused. "a.corrupt.2" splits
// at its last dot into "a.corrupt" and "2".
bool IsBackupKey(std::string_view key) {
    constexpr std::string_view mark = ".corrupt";
    if (key.ends_with(mark)) return key.size() > mark.size();
    const std::size_t dot = key.rfind('.');
    if (dot == std::string_view::npos || dot <= mark.size() || !key.substr(0, dot).ends_with(mark)) return false;
    const std::string_view number = key.substr(dot + 1);
    // Comparing with the exact text BackupKey writes refuses "1", "02" and "10".
    for (int n = 2; n <= MaxBackupKeys; ++n)
        if (number == std::to_string(n)) return true;
    return false;
}

std::string FreeBackupKey(std::string_view key, const std::function<bool(std::string_view)>& isTaken) {
    // The last name is returned without asking isTaken, so the search ends even when all are
    // taken.
    int n = 1;
    while (n < MaxBackupKeys && isTaken(BackupKey(key, n))) ++n;
    return BackupKey(key, n);
}

}  // namespace engine
