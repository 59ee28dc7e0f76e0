// One running copy per data folder: an exclusive lock on a file in the folder, held for the run, so
// that a second copy refuses to start instead of sharing (and overwriting) the first one's saves. Taking
// the lock also proves that the folder can be written.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Main thread. The lock is the operating system's (flock): it goes with the process, so a crashed run
// leaves no stale lock behind; the file itself stays and means nothing on its own.
class DataFolderLock {
public:
    static constexpr const char* FileName = "snake.lock";

    enum class State {
        Held,         // this run owns the folder
        InUse,        // another running copy holds the lock
        NotWritable,  // the folder or its lock file can not be created or opened for writing
    };

    // Creates the folder when missing and tries the lock without waiting.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State GetState() const { return m_State; }
    // Why the lock is not held (the system's words), for the error line; empty when held.
    const std::string& Reason() const { return m_Reason; }
    const std::filesystem::path& FilePath() const { return m_FilePath; }

private:
    std::filesystem::path m_FilePath;
    int m_Descriptor = -1;
    State m_State = State::NotWritable;
    std::string m_Reason;
};

}  // namespace engine
