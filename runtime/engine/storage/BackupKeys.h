// Where a stored value that no longer reads is kept: beside its own key, under "<key>.corrupt", then
// "<key>.corrupt.2" up to "<key>.corrupt.9" while earlier backups are still there.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr int MaxBackupKeys = 9;

// "<key>.corrupt" for 1, "<key>.corrupt.<n>" for n from 2.
std::string BackupKey(std::string_view key, int n);
// Whether key is a backup key of some key ("<key>.corrupt" or "<key>.corrupt.<n>", n from 2 to the last).
bool IsBackupKey(std::string_view key);
// The first backup key of key that isTaken says is free; the last one once all are taken (the newest
// damage replaces the ninth backup, the first eight stay).
std::string FreeBackupKey(std::string_view key, const std::function<bool(std::string_view)>& isTaken);

}  // namespace engine
