// The default font is looked up once in the system's font folders.
#include "runtime/engine/assets/FontFiles.h"

#include <array>
#include <system_error>

#include "runtime/engine/core/Log.h"

namespace engine {

// Turns a font asset path into a file on disk, falling back to a system font when the source gives
// none. ChooseFontFile carries the reason in its result, and ResolveFontFile logs it.
const std::filesystem::path& DefaultFontFile() {
    // Initialised once even when threads race here; a font installed later is not noticed while
    // the process runs.
    static const std::filesystem::path file = [] {
        constexpr std::array<const char*, 2> candidates = {
            "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
            "/usr/share/fonts/dejavu/DejaVuSans.ttf",
        };
        for (const char* candidate : candidates) {
            // With an error code, a folder that cannot be examined counts as no match instead of
            // throwing.
            std::error_code error;
            if (std::filesystem::is_regular_file(candidate, error)) return std::filesystem::path(candidate);
        }
        return std::filesystem::path();
    }();
    return file;
}

FontFileChoice ChooseFontFile(const AssetSource& source, std::string_view fontAssetPath) {
    AssetResult<std::filesystem::path> own = source.FindFile(fontAssetPath);
    if (own.Ok()) return {std::move(*own.value), false, {}};
    // Any failure leads here, a refused path included. isDefault is true even when no default font
    // was found, so callers must check file for empty.
    FontFileChoice choice{DefaultFontFile(), true, std::move(own.failure)};
    choice.missing.message += DefaultFontFile().empty() ? "; the default font (DejaVu Sans) is not installed either"
                                                        : "; using the default font " + DefaultFontFile().string();
    return choice;
}

std::filesystem::path ResolveFontFile(const AssetSource& source, std::string_view fontAssetPath) {
    FontFileChoice choice = ChooseFontFile(source, fontAssetPath);
    if (choice.isDefault) Log::Error(choice.missing.message);
    return std::move(choice.file);
}

}  // namespace engine
