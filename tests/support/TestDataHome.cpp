// Linked into every test binary: the whole run keeps its saved data in a folder of its own
// ($XDG_DATA_HOME pointed at a fresh temporary folder, removed at the end), so that no test reads or
// writes the player's real data folder, whatever it opens by default (the main key/value store, the
// device id, log files).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

class TestDataHome : public ::testing::Environment {
public:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "snake-test-data-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            // Stopping here is better than a run that writes into the real data folder.
            std::perror("test data folder");
            std::abort();
        }
        m_Folder = pattern;
        setenv("XDG_DATA_HOME", m_Folder.c_str(), 1);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(m_Folder, ignored);
    }

private:
    std::filesystem::path m_Folder;
};

const bool kInstalled = [] {
    ::testing::AddGlobalTestEnvironment(new TestDataHome);
    return true;
}();

}  // namespace
