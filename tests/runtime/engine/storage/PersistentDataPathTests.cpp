// Where saved data lives: the XDG rules, the --data-dir override, and folder creation with errors.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "runtime/engine/storage/PersistentDataPath.h"
#include "tests/runtime/engine/storage/StorageTestSupport.h"

namespace engine {
namespace {

// Restores an environment variable when the test ends.
class SavedVariable {
public:
    // The value is copied into a string because a later setenv or unsetenv may invalidate the
    // pointer that getenv returned. An unset variable leaves m_Value empty, which stays distinct
    // from one set to "".
    explicit SavedVariable(const char* name) : m_Name(name) {
        if (const char* value = std::getenv(name)) m_Value = value;
    }
    ~SavedVariable() { Set(m_Value ? m_Value->c_str() : nullptr); }
    void Set(const char* value) const {
        if (value != nullptr)
            setenv(m_Name, value, 1);
        else
            unsetenv(m_Name);
    }

private:
    // Just the pointer is stored, so the name must outlive this object; the string literals used
    // here do.
    const char* m_Name;
    std::optional<std::string> m_Value;
};

class PersistentDataPathTest : public ::testing::Test {
protected:
    // This body runs before the members are destroyed, so the override is dropped first, then HOME
    // and XDG_DATA_HOME are restored.
    ~PersistentDataPathTest() override { SetPersistentDataPath({}); }
    SavedVariable m_Xdg{"XDG_DATA_HOME"};
    SavedVariable m_Home{"HOME"};
};

TEST_F(PersistentDataPathTest, FollowsXdgRulesUnlessOverridden) {
    const struct {
        const char* xdg;
        const char* expected;
    } cases[] = {
        {"/data/xdg", "/data/xdg/snake-arena"},
        {nullptr, "/home/player/.local/share/snake-arena"},
        {"", "/home/player/.local/share/snake-arena"},
        {"relative/data", "/home/player/.local/share/snake-arena"},  // the XDG rules ignore relative paths
    };
    m_Home.Set("/home/player");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        m_Xdg.Set(c.xdg);
        EXPECT_EQ(PersistentDataPath(), std::filesystem::path(c.expected));
        // The override has to win in each environment, whether or not XDG_DATA_HOME is usable.
        SetPersistentDataPath("/chosen/dir");
        EXPECT_EQ(PersistentDataPath(), std::filesystem::path("/chosen/dir"));
        // An empty path removes the override, so the next check must see the environment's answer
        // again.
        SetPersistentDataPath({});
        EXPECT_EQ(PersistentDataPath(), std::filesystem::path(c.expected));
    }
}

TEST(CreateFolder, MakesMissingParentsAndReportsWhatIsInTheWay) {
    testing::TemporaryFolder temporary;
    const std::filesystem::path nested = temporary.Path() / "a" / "b" / "c";
    EXPECT_TRUE(CreateFolder(nested));
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_TRUE(CreateFolder(nested));  // already there

    const std::filesystem::path file = temporary.Path() / "file";
    std::ofstream(file) << "x";
    testing::ErrorCapture capture;
    // The first path is itself a regular file; the second needs that file as its parent folder.
    // Both must fail and log the path that was asked for.
    for (const std::filesystem::path& blocked : {file, file / "below"}) {
        SCOPED_TRACE(blocked.string());
        EXPECT_FALSE(CreateFolder(blocked));
        EXPECT_TRUE(capture.HasError({blocked.string()}));
    }
}

}  // namespace
}  // namespace engine
