// Moves a damaged SQLite file and its companions aside under a free, time-stamped name.
#include "runtime/engine/storage/internal/CorruptFile.h"

#include <ctime>
#include <string>
#include <system_error>

#include "runtime/engine/core/Log.h"

namespace engine {
namespace {

// Renames a damaged database first and its companions after it, each keeping the suffix by which
// SQLite finds it. The new name is chosen before anything moves and is meant to be free for all
// three files. If the main file cannot be renamed, nothing has moved; if a companion can be
// neither moved nor removed, the result is false although the main file already has its new name.
constexpr const char* CompanionSuffixes[] = {"-wal", "-shm"};

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // With a four-digit year the stamp takes 16 characters and a terminating null.
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path result = file;
    // Appends without a path separator, so "save.db" and "-wal" give "save.db-wal"; operator/=
    // would make a child path.
    result += suffix;
    return result;
}

// The first "<file>.corrupt-<stamp>[-n]" that neither exists nor has a companion.
std::filesystem::path FreeAsideName(const std::filesystem::path& file) {
    const std::string base = ".corrupt-" + UtcStamp();
    for (int attempt = 1;; ++attempt) {
        const std::filesystem::path candidate =
            WithSuffix(file, attempt == 1 ? base : base + "-" + std::to_string(attempt));
        std::error_code error;
        bool taken = std::filesystem::exists(candidate, error);
        // A leftover log beside a free name would be taken by SQLite for the moved file's own.
        for (const char* companion : CompanionSuffixes)
            taken = taken || std::filesystem::exists(WithSuffix(candidate, companion), error);
        if (!taken) return candidate;
    }
}

}  // namespace

bool MoveCorruptFileAside(const std::filesystem::path& file) {
    const std::filesystem::path aside = FreeAsideName(file);
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) {
        Log::Error("Damaged save file '" + file.string() + "' could not be moved aside to '" + aside.string() +
                   "': " + error.message() + "; it is left untouched and nothing will be saved");
        return false;
    }
    for (const char* companion : CompanionSuffixes) {
        const std::filesystem::path from = WithSuffix(file, companion);
        // A missing companion is normal, for instance after a clean close.
        if (!std::filesystem::exists(from, error)) continue;
        std::filesystem::rename(from, WithSuffix(aside, companion), error);
        if (!error) continue;
        // A stale log must not meet the new file: SQLite would replay it there.
        Log::Error("Could not move '" + from.string() + "' aside: " + error.message() + "; removing it");
        std::filesystem::remove(from, error);
        if (error) {
            Log::Error("Could not remove '" + from.string() + "': " + error.message() + "; nothing will be saved");
            return false;
        }
    }
    Log::Error("Damaged save file '" + file.string() + "' moved aside to '" + aside.string() +
               "'; starting with empty saved data");
    return true;
}

}  // namespace engine
