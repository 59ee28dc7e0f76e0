// The shared scrolling background: one step per engine frame however many screens call it, and an
// offset that carries on across a new material.
#include <gtest/gtest.h>

#include "framework/ui/RollingBgService.h"
#include "runtime/engine/time/Time.h"
#include "tests/support/ProcessStateGuard.h"

namespace qk::test {
namespace {

TEST(RollingBgServiceTest, StepsOncePerFrameAndCarriesItsOffsetToANewMaterial) {
    support::ProcessStateGuard guard;
    engine::Time::SetFixedStep(0.5f);
    RollingBgService& background = RollingBgService::Instance();
    EXPECT_EQ(background.Velocity, engine::Vector2(0.25f, 0.25f));
    const engine::Material source("Bg", engine::ShaderKind::ScrollingDetail);
    const auto material = background.SetBGMaterial(&source);
    EXPECT_NE(material.get(), &source) << "a copy";
    background.SetScale(100, 40);
    EXPECT_EQ(material->GetTextureScale("_DetailTex"), engine::Vector2(75, 30));

    engine::Time::BeginFrame(0.5f);
    background.Update(0.5f);
    background.Update(0.5f);  // a second screen in the same frame
    EXPECT_EQ(material->GetTextureOffset("_DetailTex"), engine::Vector2(0.125f, 0.125f));

    background.SetVelocity({1.0f, 0.0f});
    const auto next = background.SetBGMaterial(&source);
    engine::Time::BeginFrame(0.5f);
    background.Update(0.5f);
    EXPECT_EQ(next->GetTextureOffset("_DetailTex"), engine::Vector2(0.625f, 0.125f)) << "the pattern runs on";
}

}  // namespace
}  // namespace qk::test
