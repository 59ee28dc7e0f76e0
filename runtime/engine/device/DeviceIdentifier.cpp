// The stored random device id. The machine's own ids are never used: a random id cannot be traced
// back to the machine, and removing the file resets it like reinstalling the app would. Not game
// randomness: drawn from the system's entropy, outside the game's seeded source.
#include "runtime/engine/device/DeviceIdentifier.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <random>
#include <system_error>

#include "runtime/engine/core/Log.h"

namespace engine {
namespace {

constexpr std::size_t kIdLength = 32;

std::string DrawId() {
    std::random_device entropy;
    constexpr char kDigits[] = "0123456789abcdef";
    std::string id(kIdLength, '0');
    for (std::size_t i = 0; i < kIdLength; i += 8) {
        std::uint32_t bits = entropy();
        for (std::size_t j = 0; j < 8; ++j, bits >>= 4) id[i + j] = kDigits[bits & 0xF];
    }
    return id;
}

bool Store(const std::filesystem::path& folder, const std::string& id) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const auto target = folder / DeviceIdentifier::FileName;
    const auto temporary = folder / (std::string(DeviceIdentifier::FileName) + ".tmp");
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const std::string line = id + '\n';
    const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    std::filesystem::rename(temporary, target, error);
    if (!error) return true;
    std::filesystem::remove(temporary, error);
    return false;
}

}  // namespace

bool DeviceIdentifier::IsWellFormed(std::string_view id) {
    if (id.size() != kIdLength) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

DeviceIdentifier DeviceIdentifier::LoadOrCreate(const std::filesystem::path& persistentDataFolder) {
    const auto path = persistentDataFolder / FileName;
    std::ifstream file(path, std::ios::binary);
    if (file) {
        std::string id;
        std::getline(file, id);
        if (IsWellFormed(id)) return {id, true};
        Log::Warning("device id file '" + path.string() + "' holds no id; drawing a new one");
    }
    DeviceIdentifier created{DrawId(), false};
    created.Stored = Store(persistentDataFolder, created.Id);
    if (!created.Stored)
        Log::Error("device id cannot be stored in '" + path.string() + "'; it holds for this run only");
    return created;
}

}  // namespace engine

