// Backup key names, shared by the store's unreadable rows and the game's unreadable records.
#include "runtime/engine/storage/BackupKeys.h"

namespace engine {

std::string BackupKey(std::string_view key, int n) {
    std::string backup = std::string(key) + ".corrupt";
    if (n > 1) backup += "." + std::to_string(n);
    return backup;
}

std::string FreeBackupKey(std::string_view key, const std::function<bool(std::string_view)>& isTaken) {
    int n = 1;
    while (n < MaxBackupKeys && isTaken(BackupKey(key, n))) ++n;
    return BackupKey(key, n);
}

}  // namespace engine
