// The shared sprite material: every listed mesh renderer takes it with its own picture copied in (the
// last one's stays), and an object without a mesh renderer is logged and skipped.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/ui/ShaderHelper.h"
#include "runtime/engine/render/MeshRenderer.h"
#include "runtime/engine/scene/Scene.h"
#include "tests/support/LogRecorder.h"

namespace qk {
namespace {

TEST(ShaderHelperTest, ListedRenderersShareTheSpriteMaterial) {
    support::LogRecorder log;
    engine::Scene scene;
    const auto meshObject = [&](const char* name, engine::TextureId texture) -> engine::GameObject& {
        engine::GameObject& object = scene.CreateGameObject(name);
        auto material = std::make_shared<engine::Material>("Gradient");
        material->SetMainTexture(texture);
        object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
        return object;
    };
    engine::GameObject& first = meshObject("First", {1, 1});
    engine::GameObject& plain = scene.CreateGameObject("Plain");
    engine::GameObject& last = meshObject("Last", {2, 1});
    ShaderHelper& helper = scene.CreateGameObject("Helper").AddComponent<ShaderHelper>();

    const std::vector<engine::Ref<engine::GameObject>> list{first, plain, last};
    helper.ConvertGradientMat(list);
    EXPECT_EQ(first.GetComponent<engine::MeshRenderer>()->SharedMaterial(), helper.SpriteDefaultMat);
    EXPECT_EQ(last.GetComponent<engine::MeshRenderer>()->SharedMaterial(), helper.SpriteDefaultMat);
    EXPECT_EQ(helper.SpriteDefaultMat->MainTexture(), (engine::TextureId{2, 1}));
    EXPECT_EQ(helper.SpriteDefaultMat->Kind(), engine::ShaderKind::SpriteDefault);
    EXPECT_TRUE(log.Has(engine::LogType::Error, "Plain身上没有挂在MeshRenderer组件"));
}

}  // namespace
}  // namespace qk
