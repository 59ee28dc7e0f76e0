// A damaged save file is never lost silently: it is moved aside under a time-stamped name, the error
// names it, and the store starts empty on a healthy new file.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/engine/storage/KeyValueStore.h"
#include "tests/runtime/engine/storage/StorageTestSupport.h"

namespace engine {
namespace {

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A sound file of several pages, closed (its log folded in).
void WriteHealthyFile(const std::filesystem::path& file) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(file));
    for (int i = 0; i < 200; ++i)
        store.SetString("k" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
    ASSERT_TRUE(store.Close());
}

// Writes `bytes` at `offset` of a healthy file.
void Overwrite(const std::filesystem::path& file, std::streamoff offset, const std::string& bytes) {
    WriteHealthyFile(file);
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(offset);
    out << bytes;
}

std::vector<std::filesystem::path> AsideFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& item : std::filesystem::directory_iterator(folder))
        if (item.path().filename().string().find(".corrupt-") != std::string::npos) found.push_back(item.path());
    std::sort(found.begin(), found.end());
    return found;
}

TEST(KeyValueStoreCorruption, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path& file)> damage;
        bool hasLog;
    } cases[] = {
        {"a few bytes of text", [](const auto& file) { WriteBytes(file, "not a db!\n"); }, false},
        {"pages of garbage with a log",
         [](const auto& file) {
             WriteBytes(file, std::string(8192, '\xA5'));
             WriteBytes(std::filesystem::path(file.string() + "-wal"), "log bytes");
         },
         true},
        {"a page overwritten",  // SQLite itself reports the damage
         [](const auto& file) { Overwrite(file, 4096, std::string(4096, '\x5A')); }, false},
        {"a cell count altered",  // only the quick check finds it
         [](const auto& file) { Overwrite(file, 2 * 4096 + 3, std::string("\x00\x01", 2)); }, false},
        {"cut in half",
         [](const auto& file) {
             WriteHealthyFile(file);
             std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TemporaryFolder folder;
        const std::filesystem::path file = folder.Path() / KeyValueStore::FileName;
        c.damage(file);
        const std::string damaged = ReadBytes(file);
        const std::filesystem::path log(file.string() + "-wal");
        const std::string logBytes = ReadBytes(log);

        testing::ErrorCapture capture;
        KeyValueStore store;
        EXPECT_TRUE(store.Open(file));
        EXPECT_TRUE(store.IsOpen());
        EXPECT_FALSE(store.HasKey("k0"));

        // The damaged file, and with it SQLite's companions under the same new name.
        const std::vector<std::filesystem::path> aside = AsideFiles(folder.Path());
        ASSERT_FALSE(aside.empty());
        EXPECT_TRUE(ReadBytes(aside[0]) == damaged);  // not EXPECT_EQ: no dump of the bytes
        for (const std::filesystem::path& moved : aside) {
            const std::string suffix = moved.string().substr(aside[0].string().size());
            EXPECT_TRUE(suffix.empty() || suffix == "-wal" || suffix == "-shm") << moved;
        }
        if (c.hasLog) {
            EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), logBytes);
        }
        EXPECT_TRUE(capture.HasError({file.string(), aside[0].string()}));

        store.SetInt("after", 7);
        ASSERT_TRUE(store.Close());
        KeyValueStore reopened;
        ASSERT_TRUE(reopened.Open(file));
        EXPECT_EQ(reopened.GetInt("after"), 7);
        EXPECT_EQ(AsideFiles(folder.Path()).size(), aside.size());
    }
}

}  // namespace
}  // namespace engine
