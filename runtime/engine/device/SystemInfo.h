// Facts about the machine the game runs on: memory, model name and operating system, read from the
// system on the desktop. Each read goes to the system again; callers keep what they need.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SystemInfo {
public:
    // Total physical memory in MB (MiB): MemTotal of /proc/meminfo, else the page count times the page
    // size; 0 when neither can be read.
    static int SystemMemorySize();
    // The machine's product name from the firmware tables, or "Desktop" when it cannot be read or is empty.
    static std::string DeviceModel(
        const std::filesystem::path& productNameFile = "/sys/devices/virtual/dmi/id/product_name");
    // "Debian GNU/Linux 12 (bookworm) (Linux 6.1.0 x86_64)": the distribution's name when it gives one,
    // then the kernel.
    static std::string OperatingSystem();

    // MemTotal of a /proc/meminfo text, in MB; nothing when the line is missing or not a number.
    static std::optional<int> ParseMemTotal(std::string_view meminfo);
};

}  // namespace engine
