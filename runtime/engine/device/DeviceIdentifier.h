// The device's unique identifier, as the game sends it with every server request: 32 lower-case hex
// digits, drawn at random on the first run and kept in a file of the persistent data folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

struct DeviceIdentifier {
    std::string Id;
    // False when the id could not be stored: it then holds for this run only, and a new one is drawn
    // next run (the failure is logged).
    bool Stored = false;

    static constexpr const char* FileName = "device_id";

    // Reads <folder>/device_id; when it is missing or does not hold an id, draws one and writes it
    // (temporary file, then rename, so that a crash never leaves half an id). Main thread.
    static DeviceIdentifier LoadOrCreate(const std::filesystem::path& persistentDataFolder);
    static bool IsWellFormed(std::string_view id);
};

}  // namespace engine
