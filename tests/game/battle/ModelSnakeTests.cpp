// The wardrobe's showcase snake in the started game: its wiggle, the model camera taking over at the
// full length, its answers to the wardrobe channel, and its hide on the render-change event.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/EntityExtensionBase.h"
#include "framework/core/QKNotification.h"
#include "game/battle/BattleTuning.h"
#include "game/battle/EntityShows.h"
#include "game/battle/ModelCameraFollowCtrl.h"
#include "game/battle/ModelSnakeEntity.h"
#include "game/battle/SnakeBodyEntity.h"
#include "game/data/ConstantNotification.h"
#include "game/data/entities/SnakeEntityData.h"
#include "game/data/tables/QKSkinInfo.h"
#include "game/progression/PlayerService.h"
#include "game/wardrobe/ModelSnakeRenderChangeEventArgs.h"
#include "game/wardrobe/SkinService.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/engine/render/Camera.h"
#include "tests/game/ui/FormTestWorld.h"

namespace qk::main {
namespace {

using Notice = Constant::Notification;

// The direction and the factor are passed back in on every call, so the swing's whole state lives
// with the caller. From a straight start at 0.025 a frame, y needs 0.25 / 0.025 = 10 frames to the
// upper peak, 20 more down to -0.25 at frame 30, and 10 back to zero at frame 40.
TEST(ModelSnakeWiggle, SwingsBetweenThePeaksWithAPeriodOfFortyFrames) {
    // y after that many frames from a straight start.
    const std::pair<int, float> cases[] = {{0, 0.0f},   {5, 0.125f}, {10, 0.25f}, {20, 0.0f},  {30, -0.25f},
                                           {40, 0.0f},  {50, 0.25f}, {70, -0.25f}, {90, 0.25f}};
    // Each case starts again from straight with factor 1, so a failure at 90 frames does not
    // depend on the shorter runs before it.
    for (const auto& [frames, y] : cases) {
        engine::Vector2 direction{1.0f, 0.0f};
        int factor = 1;
        float highest = 0.0f;
        for (int i = 0; i < frames; ++i) {
            ModelSnakeEntity::StepWiggle(direction, factor, 0.25f, 0.025f);
            // The largest swing is kept over all frames, since the end value alone would miss an
            // overshoot on the way. The small tolerance covers the rounding that builds up because
            // 0.025 has no exact binary form.
            highest = std::max(highest, std::abs(direction.y));
        }
        EXPECT_NEAR(direction.y, y, 1e-4f) << frames << " frames";
        EXPECT_LE(highest, 0.25f + 1e-4f) << frames << " frames";
        EXPECT_FLOAT_EQ(direction.x, 1.0f);
    }
}

// Each test gets its own started world and one model snake, remembered by entity id rather than by
// pointer, so a lookup after a hide gives null instead of a stale object.
class ModelSnakeTest : public ::testing::Test {
protected:
    ModelSnakeEntity* Show(int skinId) {
        appfw::EntityComponent* entities = GameEntryBase::Entity;
        // The id must be stored before the wait below, because the wait's condition looks the
        // snake up through it.
        m_Id = EntityExtension::ShowModelEntity(
            *entities, ModelSnakeEntityData::Create(EntityExtensionBase::GenerateSerialId(entities), 3001, skinId));
        m_World.World().RunUntil([&] { return Snake() != nullptr; });
        return Snake();
    }
    ModelSnakeEntity* Snake() const {
        appfw::EntityComponent* entities = GameEntryBase::Entity;
        return entities ? dynamic_cast<ModelSnakeEntity*>(entities->GetEntity(m_Id)) : nullptr;
    }
    static ModelCameraFollowCtrl* Camera() { return ModelCameraFollowCtrl::Of(PlayerService::Instance().ModelCamera()); }
    // Runs one frame after the notice, so the checks that follow see the snake after it has had a
    // frame to answer. Notices without a payload send an empty value.
    void Push(std::string_view key, std::any payload = {}) {
        QKNotification::Push(nullptr, Notice::EventId_WardrobeForm, key, std::move(payload));
        m_World.Frames(1);
    }

    testing::FormTestWorld m_World{{}};
    int m_Id = 0;
};

TEST_F(ModelSnakeTest, TheCameraTakesTheMiddleSegmentOnTheFrameTheBodyIsComplete) {
    ASSERT_NE(Camera(), nullptr) << "the start-up scene holds the model camera";
    EXPECT_FLOAT_EQ(Camera()->GetCamera()->OrthographicSize(), ModelCameraFollowCtrl::OrthographicSize);
    // Activated as the wardrobe does once it has given the camera its picture.
    Camera()->gameObject().SetActive(true);
    ModelSnakeEntity* snake = Show(0);
    ASSERT_NE(snake, nullptr);
    EXPECT_EQ(snake->mShowSnakeSkinData.Id, SkinService::Instance().SnakeSkinData().mSkinId) << "0 wears the worn skin";
    EXPECT_TRUE(snake->isModel);
    EXPECT_FLOAT_EQ(snake->MoveSpeed, BattleTuning::Instance().SnakeMoveSpeed);
    const int length = BattleTuning::Instance().SnakeModelLength;
    // Goes one frame at a time so that the camera is seen idle at every shorter length. No frame
    // runs between the loop's end and the check on canFollow, which ties the takeover to the very
    // frame that completes the body.
    while (snake->Body().Count() < length) {
        EXPECT_FALSE(Camera()->canFollow) << "at " << snake->Body().Count() << " segments";
        m_World.Frames(1);
    }
    ASSERT_EQ(snake->Body().Count(), length);
    EXPECT_TRUE(Camera()->canFollow);
    // Integer division rounds down: a length of 9 would give index 4.
    const engine::Transform* middle = &snake->Body().Segment(length / 2)->transform();
    EXPECT_EQ(Camera()->playerSnakeHead.Get(), middle);
    // More frames at full length show that the body stops growing and the target is not picked
    // anew.
    m_World.Frames(30);
    EXPECT_EQ(snake->Body().Count(), length);
    EXPECT_EQ(Camera()->playerSnakeHead.Get(), middle) << "it stays on the same segment";
    const engine::Vector3 at = Camera()->transform().Position();
    // The camera shares the segment's x and y and stands back from it along negative z only.
    const engine::Vector3 expected = middle->Position() + engine::Vector3(0.0f, 0.0f, -ModelCameraFollowCtrl::ViewerDistance);
    EXPECT_NEAR(at.x, expected.x, 1e-3f);
    EXPECT_NEAR(at.y, expected.y, 1e-3f);
    EXPECT_NEAR(at.z, expected.z, 1e-3f);
    EXPECT_LT(snake->GetSnakeHead()->transform().Position().y, -9000.0f) << "far below the arena";

    GameEntryBase::Event->Fire(nullptr, ModelSnakeRenderChangeEventArgs::Create(RenderChangeType::HideEntity));
    m_World.Frames(2);
    // Looked up again by id; the earlier snake and segment pointers must not be used after the
    // hide. The camera has to let go of its target as well, or it would keep following a segment
    // of a hidden snake.
    EXPECT_EQ(Snake(), nullptr) << "hidden by the render-change event";
    EXPECT_FALSE(Camera()->canFollow);
    EXPECT_EQ(Camera()->playerSnakeHead.Get(), nullptr);
}

// The cases share one snake and run in order, each building on the state the last one left. The
// final case expects skin 11 from the first and the emotes started by the one just before it.
TEST_F(ModelSnakeTest, WearsWhatTheWardrobeNoticesPreview) {
    SkinService& skins = SkinService::Instance();
    ModelSnakeEntity* snake = Show(6);
    ASSERT_NE(snake, nullptr);
    EXPECT_EQ(snake->mShowSnakeSkinData.Id, 6) << "a positive id is worn whether owned or not";
    m_World.Frames(16);
    const struct {
        const char* name;
        std::function<void()> act;
        std::function<void()> check;
    } cases[] = {
        {"SelectSkin wears the previewed skin",
         [&] {
             // The notice carries no skin id, so the previewed id has to be in the service before
             // the push.
             skins.mShowSkinId = 11;
             Push(Notice::SelectSkin);
         },
         [&] {
             EXPECT_EQ(snake->mShowSnakeSkinData.Id, 11);
             EXPECT_EQ(snake->Looks().m_ColorList, skins.GetSkinInfoById(11)->IconAsset());
             EXPECT_TRUE(snake->Looks().hasHeadExpression);
             EXPECT_EQ(snake->m_ExpressionId, 620);
         }},
        {"CustomizeSkin takes the scratch colours with a plain head and tail",
         [&] {
             skins.TempSkin = {20, 7, 20};
             Push(Notice::CustomizeSkin);
         },
         [&] {
             EXPECT_EQ(snake->Looks().m_ColorList, (std::vector<int>{20, 7, 20}));
             // The first case left the head expression on, so this shows that custom colours clear
             // it.
             EXPECT_FALSE(snake->Looks().hasHeadExpression);
             EXPECT_FALSE(snake->Looks().hasTailExpression);
         }},
        {"ChangeTag to the reaction page starts the emotes", [&] { Push(Notice::ChangeTag, 4); },
         [&] {
             EXPECT_TRUE(snake->Reactions().EmotesRunning());
             // The emote may be any from 1 to 6, so only the range is checked.
             EXPECT_GE(snake->Reactions().Emote(), 1);
             EXPECT_LE(snake->Reactions().Emote(), 6);
         }},
        {"ChangeTag to another page stops them", [&] { Push(Notice::ChangeTag, 2); },
         [&] { EXPECT_FALSE(snake->Reactions().EmotesRunning()); }},
        {"SelectReactionGroup starts them again", [&] { Push(Notice::SelectReactionGroup, 3); },
         [&] { EXPECT_TRUE(snake->Reactions().EmotesRunning()); }},
        {"UseSkin changes nothing",
         [&] {
             // Differs from the worn 11, so a snake that answered this notice by reading the
             // previewed id would show up as 6.
             skins.mShowSkinId = 6;
             Push(Notice::UseSkin);
         },
         [&] {
             EXPECT_EQ(snake->mShowSnakeSkinData.Id, 11);
             EXPECT_TRUE(snake->Reactions().EmotesRunning());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        c.check();
    }
    EXPECT_TRUE(m_World.Log().Errors().empty()) << m_World.Log().Errors().front();
}

}  // namespace
}  // namespace qk::main
