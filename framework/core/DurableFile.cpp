// POSIX write, fsync and rename of whole files, with the folder fsync that makes the rename durable:
// the pieces of a save that a crash or power loss can not tear.
#include "framework/core/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace qk {
namespace {

// Performs a save in two halves that share only the temporary path derived from the target, so
// they can run apart or together through Write. The content passes through a write loop, fsync and
// close before the rename may follow; renaming unsynced data could leave a partial target after a
// power loss. Error text is built from errno, so it has to be made before a later system call such
// as close overwrites it.
std::string Reason(std::string_view what, const std::filesystem::path& path) {
    return std::string(what) + " '" + path.string() + "': " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view content) {
    std::size_t written = 0;
    while (written < content.size()) {
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        // A signal that interrupts the call before any byte is taken is no failure; the same range
        // is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // A write may take fewer bytes than asked: of 10 bytes, if 6 are taken, the next pass
        // starts at offset 6 with 4 left. Empty content skips the loop and succeeds.
        written += static_cast<std::size_t>(n);
    }
    return true;
}

bool SyncFolder(const std::filesystem::path& folder, std::string& error) {
    // A bare file name such as "save.dat" has an empty parent path, which open would refuse, so
    // the current folder stands in.
    const std::filesystem::path path = folder.empty() ? std::filesystem::path(".") : folder;
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = Reason("can not open the folder", path);
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    if (!synced) error = Reason("can not sync the folder", path);
    ::close(fd);
    return synced;
}

}  // namespace

std::filesystem::path DurableFile::TemporaryPathOf(const std::filesystem::path& target) {
    std::filesystem::path temporary = target;
    // Appends to the file name without a separator, keeping both files in one folder, as rename
    // can not cross file systems.
    temporary += ".tmp";
    return temporary;
}

bool DurableFile::WriteTemporaryFile(const std::filesystem::path& target, std::string_view content,
                                     std::string& error) {
    const std::filesystem::path temporary = TemporaryPathOf(target);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = Reason("can not create", temporary);
        return false;
    }
    bool ok = WriteAll(fd, content);
    if (!ok) error = Reason("can not write", temporary);
    if (ok && ::fsync(fd) != 0) {
        error = Reason("can not sync", temporary);
        ok = false;
    }
    // Close runs after a failed write or sync too, so the descriptor is not leaked, but its own
    // error is reported only when nothing failed earlier.
    if (::close(fd) != 0 && ok) {
        error = Reason("can not close", temporary);
        ok = false;
    }
    return ok;
}

bool DurableFile::ReplaceWithTemporaryFile(const std::filesystem::path& target, std::string& error) {
    const std::filesystem::path temporary = TemporaryPathOf(target);
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        error = Reason("can not rename '" + temporary.string() + "' to", target);
        return false;
    }
    return SyncFolder(target.parent_path(), error);
}

bool DurableFile::Write(const std::filesystem::path& target, std::string_view content, std::string& error) {
    if (WriteTemporaryFile(target, content, error) && ReplaceWithTemporaryFile(target, error)) return true;
    std::error_code ignored;
    // The non-throwing overload is used and its result dropped, so the caller still gets the text
    // of the step that failed.
    std::filesystem::remove(TemporaryPathOf(target), ignored);
    return false;
}

}  // namespace qk
