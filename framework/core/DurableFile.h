// Whole-file saves that a crash can not tear: the new content goes to a temporary file beside the
// target, is synced, and replaces the target by rename; the folder is synced after the rename.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qk {

// Any thread, one writer per target at a time. Errors are returned as text, never thrown.
class DurableFile {
public:
    // "<target>.tmp": where a save is written before it replaces the target.
    static std::filesystem::path TemporaryPathOf(const std::filesystem::path& target);

    // The first half of a save: content written to the temporary file and synced. The target is
    // untouched; a crash here leaves only a stale temporary file, which the next save overwrites.
    static bool WriteTemporaryFile(const std::filesystem::path& target, std::string_view content, std::string& error);
    // The second half: the temporary file renamed over the target (atomic), then the folder synced so
    // that the rename itself survives a power loss.
    static bool ReplaceWithTemporaryFile(const std::filesystem::path& target, std::string& error);
    // Both halves; on failure the temporary file is removed and the target keeps its previous content.
    static bool Write(const std::filesystem::path& target, std::string_view content, std::string& error);
};

}  // namespace qk
