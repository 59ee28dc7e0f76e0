// The data folder's lock file: open (create) for writing, then a non-blocking exclusive flock.
#include "runtime/engine/platform/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

// Settles the outcome once, in the constructor: a step that fails stores the system's message and
// returns, and the state stays NotWritable unless flock says another holder has the lock. The
// descriptor outlives the constructor only when the lock is held.
DataFolderLock::DataFolderLock(const std::filesystem::path& folder) : m_FilePath(folder / FileName) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        m_Reason = error.message();
        return;
    }
    m_Descriptor = ::open(m_FilePath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (m_Descriptor < 0) {
        m_Reason = std::strerror(errno);
        return;
    }
    if (::flock(m_Descriptor, LOCK_EX | LOCK_NB) == 0) {
        m_State = State::Held;
        return;
    }
    // Copied at once, because strerror and close may overwrite errno.
    const int lockError = errno;
    m_State = lockError == EWOULDBLOCK ? State::InUse : State::NotWritable;
    m_Reason = std::strerror(lockError);
    ::close(m_Descriptor);
    // Keeps the destructor from closing a number the system may since have given to another file.
    m_Descriptor = -1;
}

DataFolderLock::~DataFolderLock() {
    if (m_Descriptor >= 0) ::close(m_Descriptor);  // closing releases the lock
}

}  // namespace engine
