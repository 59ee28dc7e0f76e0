// Asset paths as the game builds them (per kind of asset, the atlas group rule, the unused root of a
// module-less form), and names that would lead out of the asset root refused.
#include <gtest/gtest.h>

#include <functional>

#include "framework/core/AssetUtility.h"
#include "tests/framework/core/CoreTestSupport.h"

namespace qk {
namespace {

using A = AssetUtility;

// Gives the path tests the registry filled by RegistryTest, whose localisation component supplies
// the language folder of dictionary paths, and a recorder for logged errors. As a member, m_Log is
// built before SetUp runs and lasts until after TearDown, and each test gets a new one, so its
// counts start at zero. The tests judge a builder by two things together: the string it returns
// and the number of errors it logs.
class AssetUtilityTest : public test::RegistryTest {
protected:
    test::LogRecorder m_Log;
};

TEST_F(AssetUtilityTest, PathsPerKindOfAsset) {
    // The language has to be set before the table, because the rows call the builders while the
    // array is being initialised. Its name becomes the folder in the dictionary paths.
    m_Localization.SetLanguage(appfw::Language::ChineseSimplified);
    struct Case {
        std::string got;
        const char* expected;
    };
    // The same load type does not give the same extension everywhere: Json is .bytes for a
    // configuration but .json for a dictionary, and OnlyTextInEditor gives the Bytes form here. An
    // atlas takes its folder from the text before the first underscore and keeps its full name as
    // the file, so "a_b_c" lies under "a". "_Body" has nothing before its underscore, so the whole
    // name serves as the folder.
    const Case cases[] = {
        {A::GetConfigAsset("DefaultConfig", QKLoadType::Text), "Assets/GameMain/Configs/DefaultConfig.txt"},
        {A::GetConfigAsset("DefaultConfig", QKLoadType::Json), "Assets/GameMain/Configs/DefaultConfig.bytes"},
        {A::GetDataTableAsset("Skin", QKLoadType::Text), "Assets/GameMain/QKResources/DataTables/Txt/Skin.txt"},
        {A::GetDataTableAsset("Skin", QKLoadType::OnlyTextInEditor),
         "Assets/GameMain/QKResources/DataTables/Bytes/Skin.bytes"},
        {A::GetDictionaryAsset("Default", QKLoadType::Text),
         "Assets/GameMain/QKResources/Localization/ChineseSimplified/Dictionaries/Default.xml"},
        {A::GetDictionaryAsset("Default", QKLoadType::Json),
         "Assets/GameMain/QKResources/Localization/ChineseSimplified/Dictionaries/Default.json"},
        {A::GetDictionaryAsset("Default", QKLoadType::Bytes),
         "Assets/GameMain/QKResources/Localization/ChineseSimplified/Dictionaries/Default.bytes"},
        {A::GetDictionaryAsset("Default", QKLoadType::OnlyTextInEditor),
         "Assets/GameMain/QKResources/Localization/ChineseSimplified/Dictionaries/Default.bytes"},
        {A::GetFontAsset("MainFont"), "Assets/GameMain/QKResources/Fonts/MainFont.ttf"},
        {A::GetSceneAsset("Main"), "Assets/GameMain/QKResources/Scenes/Main.scene"},
        {A::GetSoundAsset("Music/Home", "ogg"), "Assets/GameMain/QKResources/Sounds/Music/Home.ogg"},
        {A::GetEntityAsset("Snake/Head", false), "Assets/GameMain/QKResources/Entity/Snake/Head.template"},
        {A::GetEntityAsset("UI/Coin", true), "Assets/GameMain/QKResources/UI/Coin.template"},
        {A::GetUIFormAsset("HomeForm", "", "Ignored"), "Assets/GameMain/QKResources/UI/HomeForm.template"},
        {A::GetUIFormAsset("ShopForm", "Shop", "UI"), "Assets/GameMain/QKResources/UI/Shop/Prefabs/ShopForm.template"},
        {A::GetUISpriteAsset("icon", "", "UI"), "Assets/GameMain/QKResources/UI/icon.png"},
        {A::GetUISpriteAsset("icon", "Shop", "UI"), "Assets/GameMain/QKResources/UI/Shop/Sprites/icon.png"},
        {A::GetUIFullPathAsset("Common/bg.png", "UI"), "Assets/GameMain/QKResources/UI/Common/bg.png"},
        {A::GetModuleFullPathAsset("Event/bg.png", "Modules"), "Assets/GameMain/QKResources/Modules/Event/bg.png"},
        {A::GetTextureAsset("Map/tile_2", "UI"), "Assets/GameMain/QKResources/UI/Map/tile_2.png"},
        {A::GetAtlasAsset("Common", "UI"), "Assets/GameMain/QKResources/UI/Common/Atlas/Common.spriteatlas"},
        {A::GetAtlasAsset("Snak_Body", "UI"), "Assets/GameMain/QKResources/UI/Snak/Atlas/Snak_Body.spriteatlas"},
        {A::GetAtlasAsset("_Body", "UI"), "Assets/GameMain/QKResources/UI/_Body/Atlas/_Body.spriteatlas"},
        {A::GetAtlasAsset("a_b_c", "Modules"), "Assets/GameMain/QKResources/Modules/a/Atlas/a_b_c.spriteatlas"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
    // A refused name would log an error, so zero shows that every path above was accepted.
    EXPECT_EQ(m_Log.Count(engine::LogType::Error), 0);
}

TEST_F(AssetUtilityTest, NamesLeavingTheAssetRootAreRefused) {
    // The bad part sits in different arguments (name, root, extension), since each of them ends up
    // in the path. The forms covered are climbing with "..", also after an ordinary folder, a
    // leading slash or backslash, a drive letter, and backslashes used as separators.
    const std::function<std::string()> refused[] = {
        [] { return A::GetDataTableAsset("../../etc/passwd", QKLoadType::Text); },
        [] { return A::GetConfigAsset("/etc/passwd", QKLoadType::Text); },
        [] { return A::GetEntityAsset("Snake/../../../secret", false); },
        [] { return A::GetUIFormAsset("Form", "Shop", "..\\.."); },
        [] { return A::GetSoundAsset("Home", "../ogg"); },
        [] { return A::GetTextureAsset("tile", "C:\\Windows"); },
        [] { return A::GetAtlasAsset("..", "UI"); },
        [] { return A::GetFontAsset("\\server\\share"); },
    };
    for (const auto& build : refused) EXPECT_EQ(build(), "");
    // One error for each refusal: eight rows, eight errors.
    EXPECT_EQ(m_Log.Count(engine::LogType::Error), 8);
    EXPECT_TRUE(m_Log.Has(engine::LogType::Error, "'../../etc/passwd' leads out of the asset root"));

    // Only a whole segment of ".." climbs; here the segments are "Snake..Body" and "a..b".
    EXPECT_TRUE(A::IsInsideAssetRoot("Snake..Body/a..b"));  // dots inside a name are fine
    EXPECT_TRUE(A::IsInsideAssetRoot(""));
    // With an empty module the root never enters the path, so a climbing root is not refused.
    EXPECT_EQ(A::GetUIFormAsset("HomeForm", "", "../../x"),
              "Assets/GameMain/QKResources/UI/HomeForm.template");  // unused root
}

// Uses no fixture, so SetUp has not put a localisation component in the registry. Without a
// language there is no folder to name, and the answer is an empty string with one error. The
// recorder exists before Init, so the count of 1 covers that call too.
TEST(AssetUtilityRegistry, DictionaryPathNeedsTheLocalisationComponent) {
    test::LogRecorder log;
    GameEntryBase::Init();
    EXPECT_EQ(A::GetDictionaryAsset("Default", QKLoadType::Json), "");
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

}  // namespace
}  // namespace qk
