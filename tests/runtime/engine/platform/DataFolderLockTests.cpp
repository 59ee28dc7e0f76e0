// One running copy per data folder: the second lock on a folder is refused until the first goes, and
// a folder that can not be made says so instead of passing for a locked one.
#include <gtest/gtest.h>

#include <fstream>

#include "runtime/engine/platform/DataFolderLock.h"
#include "tests/runtime/engine/storage/StorageTestSupport.h"

namespace engine {
namespace {

TEST(DataFolderLock, SecondCopyIsRefusedUntilTheFirstEnds) {
    testing::TemporaryFolder temp;
    const std::filesystem::path folder = temp.Path() / "saves";
    {
        DataFolderLock first(folder);
        ASSERT_EQ(first.GetState(), DataFolderLock::State::Held) << first.Reason();
        DataFolderLock second(folder);
        EXPECT_EQ(second.GetState(), DataFolderLock::State::InUse);
        EXPECT_FALSE(second.Reason().empty());
    }
    DataFolderLock after(folder);
    EXPECT_EQ(after.GetState(), DataFolderLock::State::Held);
}

TEST(DataFolderLock, FolderThatCanNotBeMadeIsNotWritable) {
    testing::TemporaryFolder temp;
    std::ofstream(temp.Path() / "file") << "in the way";
    DataFolderLock lock(temp.Path() / "file" / "saves");
    EXPECT_EQ(lock.GetState(), DataFolderLock::State::NotWritable);
    EXPECT_FALSE(lock.Reason().empty());
}

}  // namespace
}  // namespace engine
