// Reads of /proc, /sys, /etc/os-release and uname for the machine facts the game asks for.
// Missing files are normal (containers, other systems) and fall back without logging.
#include "runtime/engine/device/SystemInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Collects machine facts by reading small system files whole and picking values out of the text,
// with a fallback for each fact. ReadText tells a file that cannot be opened (nullopt) from an
// empty one (empty string), and Trim and PrettyName work on views of that text, so the string has
// to outlive them. ParseMemTotal takes its text as an argument and touches no file, while
// SystemMemorySize feeds it /proc/meminfo. Nothing is cached or shared between calls.
std::optional<std::string> ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    // For "  ab " first is 2 and the last kept character is at 3, so the length is 3 - 2 + 1 = 2.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// PRETTY_NAME of an os-release text, without its quotes.
std::string PrettyName(std::string_view osRelease) {
    constexpr std::string_view key = "PRETTY_NAME=";
    std::size_t at = 0;
    while (at < osRelease.size()) {
        const std::size_t end = osRelease.find('\n', at);
        std::string_view line = osRelease.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        // Moves on before the line is tested, so that the continue below cannot loop on the same
        // line.
        at = end == std::string_view::npos ? osRelease.size() : end + 1;
        if (!line.starts_with(key)) continue;
        line = Trim(line.substr(key.size()));
        // One matching pair of quotes is removed; the size test keeps a lone quote from serving as
        // both ends. Escapes inside the quotes stay as written.
        if (line.size() >= 2 && (line.front() == '"' || line.front() == '\'') && line.back() == line.front())
            line = line.substr(1, line.size() - 2);
        return std::string(line);
    }
    return {};
}

}  // namespace

std::optional<int> SystemInfo::ParseMemTotal(std::string_view meminfo) {
    constexpr std::string_view key = "MemTotal:";
    // A match counts only at the start of the text or right after a line break, so the key inside
    // a longer name is passed over.
    std::size_t at = meminfo.find(key);
    while (at != std::string_view::npos && at != 0 && meminfo[at - 1] != '\n') at = meminfo.find(key, at + 1);
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view value = meminfo.substr(at + key.size());
    // from_chars does not skip leading blanks, so the padding between key and number has to go
    // first.
    value = Trim(value.substr(0, value.find('\n')));
    long long kilobytes = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), kilobytes);
    const std::string_view unit(end, static_cast<std::size_t>(value.data() + value.size() - end));
    // The rest after the number must be "kB", since the division below assumes it. "MemTotal:
    // 16303432 kB" gives 16303432 / 1024 = 15921, rounded down.
    if (error != std::errc() || kilobytes <= 0 || Trim(unit) != "kB") return std::nullopt;
    return static_cast<int>(kilobytes / 1024);
}

int SystemInfo::SystemMemorySize() {
    if (const auto meminfo = ReadText("/proc/meminfo"))
        if (const auto megabytes = ParseMemTotal(*meminfo)) return *megabytes;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf returns -1 for a value it cannot give.
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before multiplying, as the byte count can exceed a 32-bit long: 4194304 pages of
    // 4096 bytes are 17179869184 bytes, or 16384 MB.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

std::string SystemInfo::DeviceModel(const std::filesystem::path& productNameFile) {
    const auto text = ReadText(productNameFile);
    // The view points into text, which therefore stays a named local until the result is copied.
    const std::string_view name = text ? Trim(*text) : std::string_view{};
    return name.empty() ? "Desktop" : std::string(name);
}

std::string SystemInfo::OperatingSystem() {
    const auto osRelease = ReadText("/etc/os-release");
    const std::string distribution = osRelease ? PrettyName(*osRelease) : std::string{};
    utsname kernel{};
    // "Unknown" needs both sources to fail; either one alone is enough for an answer.
    if (uname(&kernel) != 0) return distribution.empty() ? "Unknown" : distribution;
    const std::string kernelText = std::string(kernel.sysname) + " " + kernel.release + " " + kernel.machine;
    return distribution.empty() ? kernelText : distribution + " (" + kernelText + ")";
}

}  // namespace engine
