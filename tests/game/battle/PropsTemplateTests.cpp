// The shipped templates of the pickup, its ring and glow and the spawn marker: each instantiates without
// a problem, with the nodes and components the logic looks for and the pictures it names; and every
// picture a pickup asks for by its table row is in its atlas.
#include <gtest/gtest.h>

#include <string>

#include "framework/core/AssetUtility.h"
#include "game/data/GameTables.h"
#include "runtime/engine/assets/SpriteAtlas.h"
#include "runtime/engine/assets/templates/TemplateInstantiator.h"
#include "runtime/engine/assets/templates/TemplateSprites.h"
#include "runtime/engine/physics/BoxCollider2D.h"
#include "runtime/engine/render/SpriteRenderer.h"
#include "tests/game/battle/PropsTestWorld.h"

namespace qk::main {
namespace {

// Checks shipped data against itself: entity rows lead to templates that are loaded and
// instantiated in the active scene, and food and power-up rows lead to sprite names looked up in
// the Food and Prop atlases. A setup problem, such as a table row that did not parse, is a fatal
// failure in SetUp, so the test body does not run.
class PropsTemplateTest : public ::testing::Test, protected testing::PropsTestWorld {
protected:
    void SetUp() override { ASSERT_TRUE(Problems().empty()) << Problems().front(); }
    const engine::SpriteAtlas* Atlas(std::string_view name) {
        return m_Assets.LoadNow<engine::SpriteAtlas>(AssetUtility::GetAtlasAsset(name, "UI"));
    }
};

TEST_F(PropsTemplateTest, EachEntityRowInstantiatesWithTheNodesAndPicturesItsLogicUses) {
    for (const int typeId : {7100, 7101, 7102, 10001}) {
        SCOPED_TRACE(typeId);
        const QKEntityInfo* row = GameTables::Find<QKEntityInfo>(typeId);
        ASSERT_NE(row, nullptr);
        const std::string path = AssetUtility::GetEntityAsset(row->AssetName(), false);
        // PreloadTemplates reads the paths of EntityTemplate's fixed list; if a row named another
        // asset, the preload would miss it and shows would no longer complete inside the call.
        EXPECT_EQ(path, testing::EntityTemplate(typeId));
        const engine::ObjectTemplate* objectTemplate = m_Assets.LoadNow<engine::ObjectTemplate>(path);
        ASSERT_NE(objectTemplate, nullptr) << path;
        // Sprites are read before instantiating, so the picture check below does not depend on a
        // later load.
        EXPECT_TRUE(engine::LoadTemplateSpritesNow(*objectTemplate, m_Assets));
        engine::GameObject& object = engine::InstantiateTemplate(*objectTemplate, m_Registry, m_Loop.ActiveScene());
        Frames(1);

        // The pickup draws through its Icon child, whose picture is chosen per table row when
        // shown, so only the renderer is required here. The other templates carry their picture on
        // the root.
        if (typeId == 7100) {
            EXPECT_TRUE(object.CompareTag("Food"));
            EXPECT_NE(object.GetComponent<engine::BoxCollider2D>(), nullptr);
            const engine::Transform* icon = object.transform().Find("Icon");
            ASSERT_NE(icon, nullptr);
            EXPECT_NE(icon->gameObject().GetComponent<engine::SpriteRenderer>(), nullptr);
        } else {
            const auto* picture = object.GetComponent<engine::SpriteRenderer>();
            ASSERT_NE(picture, nullptr);
            EXPECT_FALSE(picture->GetSprite().IsEmpty());
        }
    }
    EXPECT_TRUE(m_Log.Errors().empty()) << m_Log.Errors().front();
}

TEST_F(PropsTemplateTest, EveryFoodAndPowerUpRowNamesAPictureOfItsAtlas) {
    const engine::SpriteAtlas* food = Atlas("Food");
    const engine::SpriteAtlas* prop = Atlas("Prop");
    ASSERT_NE(food, nullptr);
    ASSERT_NE(prop, nullptr);
    for (const QKFoodInfo* row : GameTables::Rows<QKFoodInfo>())
        EXPECT_NE(food->GetSprite("Food_" + row->AssetName()), nullptr) << row->Id();
    for (const QKPropInfo* row : GameTables::Rows<QKPropInfo>()) {
        const std::string& asset = row->AssetName();
        // Searching from position 0 matches only a leading "Prop/", so "Prop/X" gives 0 and is
        // looked up as "X". The check is fatal because substr(5) throws on a name shorter than
        // five characters.
        ASSERT_EQ(asset.rfind("Prop/", 0), 0u) << asset;
        EXPECT_NE(prop->GetSprite(asset.substr(5)), nullptr) << asset;
    }
}

}  // namespace
}  // namespace qk::main
