// Asset paths onto the asset folder: the game's paths map under the root; anything that could leave
// it, or is malformed, is refused and read as a refusal, never as a file.
#include <gtest/gtest.h>

#include <string>

#include "runtime/engine/assets/AssetFolder.h"
#include "runtime/engine/assets/AssetPaths.h"
#include "tests/runtime/engine/assets/AssetTestSupport.h"

namespace engine {
namespace {

using namespace std::string_literals;

struct PathCase {
    std::string assetPath;
    const char* mapped;  // under the root; nullptr: refused
};

const PathCase kPathCases[] = {
    {"Assets/GameMain/QKResources/UI/Common/Atlas/Common.spriteatlas",
     "GameMain/QKResources/UI/Common/Atlas/Common.spriteatlas"},
    {"Assets/GameMain/Configs/DefaultConfig.txt", "GameMain/Configs/DefaultConfig.txt"},
    {"Assets/GameMain/QKResources/Sounds/My Sound.ogg", "GameMain/QKResources/Sounds/My Sound.ogg"},
    {"Assets/a..b/c", "a..b/c"},  // dots inside a name are only a name
    {"", nullptr},
    {"GameMain/QKResources/UI/x.png", nullptr},  // not under Assets/
    {"Assets/", nullptr},
    {"/etc/passwd", nullptr},
    {"/Assets/GameMain/x", nullptr},
    {"Assets/../secret", nullptr},
    {"Assets/GameMain/../../secret", nullptr},
    {"Assets/GameMain/./x", nullptr},
    {"Assets/GameMain//x", nullptr},
    {"Assets/GameMain/x/", nullptr},
    {"Assets\\GameMain\\x", nullptr},
    {"Assets/GameMain/..\\..\\x", nullptr},
    {"Assets/GameMain/x\0/../../etc"s, nullptr},
};

class AssetPathMapping : public testing::TestWithParam<PathCase> {};

TEST_P(AssetPathMapping, MapsUnderTheRootOrRefuses) {
    const PathCase& c = GetParam();
    const std::filesystem::path root = "/installed/assets";
    AssetFolder folder(root);
    const AssetResult<std::filesystem::path> mapped = folder.MapPath(c.assetPath);
    if (c.mapped) {
        ASSERT_TRUE(mapped.Ok()) << mapped.failure.message;
        EXPECT_EQ(*mapped.value, root / c.mapped);
        EXPECT_EQ(CheckAssetPath(c.assetPath), "");
    } else {
        ASSERT_FALSE(mapped.Ok()) << *mapped.value;
        EXPECT_EQ(mapped.failure.status, AssetLoadStatus::RefusedPath);
        EXPECT_NE(mapped.failure.message.find("refused asset path"), std::string::npos);
        EXPECT_EQ(mapped.failure.message.find('\0'), std::string::npos) << "log lines must not carry a NUL";
        // A refused path is never looked up on disk, whatever is there.
        EXPECT_EQ(folder.Read(c.assetPath).failure.status, AssetLoadStatus::RefusedPath);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, AssetPathMapping, testing::ValuesIn(kPathCases));

TEST(AssetFolderReads, ReadsWholeFilesAndTellsMissingFromRefused) {
    test::TempFolder temp;
    const std::string content("line one\r\nbinary \0 byte\n", 25);
    temp.Write("Assets/GameMain/Configs/a.bytes", content);
    AssetFolder folder(temp.Path());

    const AssetResult<std::string> read = folder.Read("Assets/GameMain/Configs/a.bytes");
    ASSERT_TRUE(read.Ok());
    EXPECT_EQ(*read.value, content);

    const AssetResult<std::string> missing = folder.Read("Assets/GameMain/Configs/none.bytes");
    ASSERT_FALSE(missing.Ok());
    EXPECT_EQ(missing.failure.status, AssetLoadStatus::MissingFile);
    EXPECT_NE(missing.failure.message.find("Assets/GameMain/Configs/none.bytes"), std::string::npos);

    // A folder where a file is expected is missing, not readable.
    EXPECT_EQ(folder.Read("Assets/GameMain/Configs").failure.status, AssetLoadStatus::MissingFile);
}

TEST(AssetPathParts, FolderAndStem) {
    EXPECT_EQ(AssetFolderOf("Assets/UI/Snake/Atlas/Snake_Body.spriteatlas"), "Assets/UI/Snake/Atlas");
    EXPECT_EQ(AssetFileStem("Assets/UI/Snake/Atlas/Snake_Body.spriteatlas"), "Snake_Body");
    EXPECT_EQ(AssetFileStem("Assets/UI/Form.v2.template"), "Form.v2");
    EXPECT_EQ(AssetFileStem("Assets/UI/NoExtension"), "NoExtension");
}

}  // namespace
}  // namespace engine
