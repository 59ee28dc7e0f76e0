// The face's priority rule: what each scene expression plays, what it may interrupt, and where each
// one-shot leads when it completes.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "game/battle/ExpressionItem.h"
#include "game/data/tables/QKNewExpressionInfo.h"
#include "runtime/engine/core/FrameLoop.h"
#include "runtime/engine/math/Random.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/skeleton/SkeletonComponent.h"
#include "runtime/skeleton/SkeletonDataReader.h"

namespace qk::main::testing {
namespace {

// Every one-shot lasts 0.5 s; idle loops every second.
constexpr const char* kFaceJson = R"({
  "name": "SnakeFace_Test",
  "animations": [
    {"name": "NormalExpression", "duration": 1.0, "keys": [{"time": 0, "sprite": "idle"}]},
    {"name": "Eat", "duration": 0.5, "keys": [{"time": 0, "sprite": "eat"}]},
    {"name": "Masticate", "duration": 0.5, "keys": [{"time": 0, "sprite": "chew"}]},
    {"name": "Sarcasm", "duration": 0.5, "keys": [{"time": 0, "sprite": "kill"}]},
    {"name": "Hit1", "duration": 0.5, "keys": [{"time": 0, "sprite": "dead"}]},
    {"name": "KillingSpree", "duration": 0.5, "keys": [{"time": 0, "sprite": "spree"}]}
  ]
})";

using Scene = ExpressionSceneType;

// One checkpoint: the requests are made first, then the time passes, and only then are the face
// and its track compared. An empty list of requests lets the running clip go on undisturbed.
struct Step {
    std::vector<Scene> asked;  // requests made at this step, in order
    float seconds;             // time that then passes
    Scene face;                // what the face is doing afterwards
    std::string_view playing;  // the animation on track 0 afterwards
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

// Builds a scene face without any table or asset file: the skeleton is read from the JSON above
// and the row is parsed from a literal. Time moves only when a test updates the animation state
// itself.
class ExpressionItemTest : public ::testing::Test {
protected:
    ExpressionItemTest() {
        // The dead and kill cells hold one name each, so whichever clip is drawn can only be
        // "Hit1" or "Sarcasm", and the cases can name it exactly.
        EXPECT_TRUE(row.ParseDataRow("\t101\t\tNormalExpression\tEat\tHit1\tKillingSpree\tMasticate\tSarcasm\t\tSnakeFace_101",
                                     nullptr));
        engine::GameObject& face = loop.ActiveScene().CreateGameObject("Face");
        engine::GameObject& bones = loop.ActiveScene().CreateGameObject("Skeleton", &face.transform());
        // The child skeleton has its data before ExpressionItem is added to the parent, so the
        // component can find it whenever it looks.
        bones.AddComponent<skeleton::SkeletonAnimation>().SetSkeletonData(
            skeleton::ReadSkeletonData(kFaceJson, "SnakeFace_Test.json"));
        item = &face.AddComponent<ExpressionItem>();
        item->SetData({101, SpineType::Face, ExpressionType::NormalExpression, false});
        item->mInfo = &row;
    }

    void Pass(float seconds) {
        // Steps of 0.05 s let a clip that completes midway hand over to its successor, which then
        // gets the remaining time. The small margin stops float rounding from adding a step: 0.25
        // s gives five updates, at t = 0 to 0.2. Times that are not multiples of 0.05 round up.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f) item->State()->Update(0.05f);
    }
    std::string_view Playing() { return item->State()->AnimationName(item->State()->Current()); }

    engine::FrameLoop loop;
    QKNewExpressionInfo row;
    ExpressionItem* item = nullptr;
};

TEST_F(ExpressionItemTest, ScenesFollowThePriorityRule) {
    // The checkpoints keep clear of the moments when clips end. Eating: at 0.25 s "Eat" is
    // halfway; at 0.75 s it has ended at 0.5 s and "Masticate" is halfway; at 1.25 s that too has
    // ended, at 1.0 s, and idle runs. The refused meal during a kill must not restart the clip
    // either: 0.25 + 0.1 + 0.25 = 0.6 s is past its end only when counted from the first request.
    // The dead cases wait 1.0 s, twice the clip's length, so a return to idle would show.
    const std::vector<Case> cases = {
        {"eating chews, then idles",
         {{{Scene::Eat}, 0.25f, Scene::Eat, "Eat"},
          {{}, 0.5f, Scene::Masticate, "Masticate"},
          {{}, 0.5f, Scene::Idle, "NormalExpression"}}},
        {"an idle request while chewing is dropped",
         {{{Scene::Eat, Scene::Idle}, 0.25f, Scene::Eat, "Eat"}, {{Scene::Idle}, 0.5f, Scene::Masticate, "Masticate"}}},
        {"a kill interrupts chewing and eating cannot interrupt the kill",
         {{{Scene::Eat, Scene::Kill}, 0.25f, Scene::Kill, "Sarcasm"},
          {{Scene::Eat}, 0.1f, Scene::Kill, "Sarcasm"},
          {{}, 0.25f, Scene::Idle, "NormalExpression"}}},
        {"a killing spree returns to idle",
         {{{Scene::KillingSpree}, 0.25f, Scene::KillingSpree, "KillingSpree"},
          {{}, 0.5f, Scene::Idle, "NormalExpression"}}},
        {"a dead face stays dead",
         {{{Scene::Dead}, 1.0f, Scene::Dead, "Hit1"}, {{Scene::Eat, Scene::Idle}, 1.0f, Scene::Dead, "Hit1"}}},
        {"death during a kill keeps the face dead",
         {{{Scene::Kill, Scene::Dead}, 1.0f, Scene::Dead, "Hit1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one item, and a dead face refuses an idle request, so the field is
        // written directly to get round the rule. Without this the case after "a dead face stays
        // dead" would start out dead.
        item->currExpression = Scene::Idle;
        // This overload takes an ExpressionType, unlike the scene requests made in the steps
        // below.
        item->ChangeExpressionType(ExpressionType::NormalExpression);
        int index = 0;
        for (const Step& step : c.steps) {
            SCOPED_TRACE("step " + std::to_string(index++));
            // No time passes between the requests of one step, so a later one meets the earlier
            // one's clip at its very start.
            for (const Scene asked : step.asked) item->ChangeExpressionType(asked);
            Pass(step.seconds);
            EXPECT_EQ(item->currExpression, step.face);
            EXPECT_EQ(Playing(), step.playing);
        }
    }
}

TEST_F(ExpressionItemTest, AFaceWithoutSkeletonOnlyRecordsWhatItWasAsked) {
    engine::GameObject& plain = loop.ActiveScene().CreateGameObject("PlainFace");
    ExpressionItem& bare = plain.AddComponent<ExpressionItem>();
    bare.SetData({101, SpineType::Face, ExpressionType::NormalExpression, false});
    EXPECT_EQ(bare.State(), nullptr);
    // The priority rule works on the recorded expression, not on a running clip: Kill is stored
    // with nothing to play, and the Eat that follows is still refused.
    bare.ChangeExpressionType(Scene::Kill);
    EXPECT_EQ(bare.currExpression, Scene::Kill);
    bare.ChangeExpressionType(Scene::Eat);
    EXPECT_EQ(bare.currExpression, Scene::Kill);
}

// Faces arrive when their loads finish: the clip they draw must not move the game's seeded stream.
TEST_F(ExpressionItemTest, KillAndDeathClipsLeaveTheGamesRandomStreamAlone) {
    const engine::RandomStream::State before = engine::Random::GetState();
    item->ChangeExpressionType(Scene::Kill);
    item->ChangeExpressionType(Scene::Dead);
    // Shows that the requests really led to a clip; otherwise an unchanged random state would
    // prove nothing.
    EXPECT_EQ(Playing(), "Hit1");
    EXPECT_EQ(engine::Random::GetState(), before);
}

TEST_F(ExpressionItemTest, TheCanvasTwinFindsItsGraphicOnFirstUse) {
    engine::GameObject& twin = loop.ActiveScene().CreateGameObject("UIFace");
    engine::GameObject& bones = loop.ActiveScene().CreateGameObject("Skeleton", &twin.transform());
    bones.AddComponent<skeleton::SkeletonGraphic>().SetSkeletonData(skeleton::ReadSkeletonData(kFaceJson, "UIFace.json"));
    ExpressionItem& ui = twin.AddComponent<ExpressionItem>();
    // The last field is true here and false for the scene faces above; with it the state stays
    // null until the first request to play.
    ui.SetData({101, SpineType::Face, ExpressionType::NormalExpression, true});
    EXPECT_EQ(ui.State(), nullptr) << "the canvas twin looks its graphic up only when asked to play";
    ui.UIChangeExpressionType(ExpressionType::Eat);
    ASSERT_NE(ui.State(), nullptr);
    EXPECT_EQ(ui.State()->AnimationName(ui.State()->Current()), "Eat");
    // Two lengths of "Eat" in one update. A scene face would have left the clip at 0.5 s for
    // "Masticate", whereas the canvas one stays on it.
    ui.State()->Update(1.0f);
    EXPECT_EQ(ui.State()->AnimationName(ui.State()->Current()), "Eat") << "looped";
}

}  // namespace
}  // namespace qk::main::testing
