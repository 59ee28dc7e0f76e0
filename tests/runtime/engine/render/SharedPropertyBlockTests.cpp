// Shared property blocks: a bound renderer shows the block's values behind its own block's, and a
// renderer bound to a block that is gone, or a copy of a bound renderer, reads none (a reused slot
// included), while a copied block is one of its own.
#include <gtest/gtest.h>

#include <memory>

#include "RenderSceneSupport.h"
#include "runtime/engine/render/SharedPropertyBlock.h"

namespace engine::test {
namespace {

constexpr int kGlow = ShaderProperty::kFloatA;

class SharedBlocks : public RenderSceneTest {
protected:
    SpriteRenderer& Glowing() {
        SpriteRenderer& renderer = AddRectangle(Sprite{}, {0, 0, 0}, {1, 1}, Color::White());
        renderer.SetSharedMaterial(material);
        return renderer;
    }

    std::shared_ptr<Material> material = [] {
        auto made = std::make_shared<Material>("Snake", ShaderKind::SpriteBrightness);
        made->SetFloat(kGlow, 0.1f);
        return made;
    }();
};

TEST_F(SharedBlocks, OneWriteShowsOnEveryBoundRendererBehindItsOwnBlock) {
    SharedPropertyBlock glow;
    SpriteRenderer& first = Glowing();
    SpriteRenderer& second = Glowing();
    SpriteRenderer& unbound = Glowing();
    first.SetSharedPropertyBlock(&glow);
    second.SetSharedPropertyBlock(&glow);
    EXPECT_FLOAT_EQ(first.ShownFloat(kGlow, -1.0f), 0.1f) << "a block without the value: the material's";

    glow.Values().SetFloat(kGlow, 0.5f);
    EXPECT_FLOAT_EQ(first.ShownFloat(kGlow, -1.0f), 0.5f);
    EXPECT_FLOAT_EQ(second.ShownFloat(kGlow, -1.0f), 0.5f);
    EXPECT_FLOAT_EQ(unbound.ShownFloat(kGlow, -1.0f), 0.1f);
    EXPECT_FLOAT_EQ(first.ShownFloat(ShaderProperty::kFloatC, -1.0f), -1.0f) << "set nowhere: the fallback";

    MaterialPropertyBlock own;
    own.SetFloat(kGlow, 0.9f);
    second.SetPropertyBlock(own);
    EXPECT_FLOAT_EQ(second.ShownFloat(kGlow, -1.0f), 0.9f) << "the renderer's own block comes first";

    first.SetSharedPropertyBlock(nullptr);
    EXPECT_FLOAT_EQ(first.ShownFloat(kGlow, -1.0f), 0.1f) << "unbound";
}

TEST_F(SharedBlocks, ABlockThatIsGoneOrNotBoundReadsAsNone) {
    SpriteRenderer& renderer = Glowing();
    {
        SharedPropertyBlock gone;
        gone.Values().SetFloat(kGlow, 0.5f);
        renderer.SetSharedPropertyBlock(&gone);
    }
    EXPECT_FLOAT_EQ(renderer.ShownFloat(kGlow, -1.0f), 0.1f);
    // The freed slot goes to the next block, under a new generation.
    SharedPropertyBlock next;
    next.Values().SetFloat(kGlow, 0.7f);
    EXPECT_FLOAT_EQ(renderer.ShownFloat(kGlow, -1.0f), 0.1f) << "another owner's block in the old slot";
    EXPECT_EQ(SharedPropertyBlock::Find(0), nullptr);

    renderer.SetSharedPropertyBlock(&next);
    GameObject& copy = Instantiate(renderer.gameObject());
    EXPECT_FLOAT_EQ(copy.GetComponent<SpriteRenderer>()->ShownFloat(kGlow, -1.0f), 0.1f) << "a copy starts unbound";

    SharedPropertyBlock copied(next);
    EXPECT_NE(copied.Id(), next.Id());
    copied.Values().SetFloat(kGlow, 0.2f);
    EXPECT_FLOAT_EQ(renderer.ShownFloat(kGlow, -1.0f), 0.7f) << "a copied block writes into its own";
    next = copied;
    EXPECT_FLOAT_EQ(renderer.ShownFloat(kGlow, -1.0f), 0.2f) << "an assignment keeps the id, so its renderers";
}

}  // namespace
}  // namespace engine::test
