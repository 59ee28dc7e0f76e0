// Asset path checks: a path that passes can be appended to the asset folder without leaving it.
#include "runtime/engine/assets/AssetPaths.h"

#include <cstdio>

namespace engine {

// Plain text checks and cuts on asset paths; nothing here touches the file system. The refusal
// text doubles as the verdict: empty means accepted, and RefusalOf wraps anything else in a
// failure whose message shows the path with control characters escaped. AssetFolderOf and
// AssetFileStem return views into the caller's text, so that text must outlive them.
std::string CheckAssetPath(std::string_view assetPath) {
    if (assetPath.empty()) return "the path is empty";
    if (assetPath.find('\0') != std::string_view::npos) return "the path holds a NUL character";
    if (assetPath.find('\\') != std::string_view::npos) return "the path holds a backslash";
    if (assetPath.front() == '/') return "the path is absolute";
    if (!assetPath.starts_with(kAssetPathPrefix)) return "the path does not start with \"Assets/\"";
    std::string_view rest = assetPath.substr(kAssetPathPrefix.size());
    if (rest.empty()) return "the path names no file";
    // "Assets/UI/" is refused here: the first pass takes "UI", the second finds an empty rest and
    // so an empty name.
    while (true) {
        const std::size_t slash = rest.find('/');
        const std::string_view name = rest.substr(0, slash);
        if (name.empty()) return "the path has an empty name between slashes";
        if (name == "." || name == "..") return "the path holds a \"" + std::string(name) + "\" step";
        if (slash == std::string_view::npos) return {};
        rest.remove_prefix(slash + 1);
    }
}

std::optional<AssetFailure> RefusalOf(std::string_view assetPath) {
    const std::string refusal = CheckAssetPath(assetPath);
    if (refusal.empty()) return std::nullopt;
    return AssetFailure{std::string(assetPath), AssetLoadStatus::RefusedPath,
                        "refused asset path '" + PrintableAssetPath(assetPath) + "': " + refusal};
}

std::string PrintableAssetPath(std::string_view assetPath) {
    std::string out;
    out.reserve(assetPath.size());
    for (const char c : assetPath) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the test below;
        // unsigned, UTF-8 text goes through unescaped.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            // Four characters such as \x1f plus the terminating NUL.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

std::string_view AssetFolderOf(std::string_view assetPath) {
    const std::size_t slash = assetPath.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : assetPath.substr(0, slash);
}

std::string_view AssetFileStem(std::string_view assetPath) {
    const std::size_t slash = assetPath.rfind('/');
    const std::string_view file = slash == std::string_view::npos ? assetPath : assetPath.substr(slash + 1);
    const std::size_t dot = file.rfind('.');
    // A leading dot does not start an extension: ".cfg" stays whole, while "a.b.png" gives "a.b".
    return dot == std::string_view::npos || dot == 0 ? file : file.substr(0, dot);
}

}  // namespace engine
