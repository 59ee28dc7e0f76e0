// Skeleton data: reading the JSON form (and rejecting bad files with a named error), and sampling
// clips by time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/engine/core/Log.h"
#include "tests/runtime/skeleton/SkeletonTestData.h"
#include "tests/support/LogRecorder.h"

namespace skeleton::test {
namespace {

// Checks how JSON text becomes skeleton data and how a clip turns a time into a pose. The first
// two tests read the shared face, whose keys are partly out of time order and leave out channels;
// the last feeds the reader faulty texts and inspects the errors it logs.
TEST(SkeletonDataTest, ReadsClipsInOrderWithSharedSpriteNames) {
    const auto data = FaceData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Name(), "Face_Test");
    ASSERT_EQ(data->ClipCount(), 3);
    EXPECT_EQ(data->Clip(0).name, "NormalExpression");  // the first animation stays first
    EXPECT_EQ(data->FindClip("Masticate"), 2);
    EXPECT_EQ(data->FindClip("Missing"), -1);
    EXPECT_EQ(data->Clip(1).duration, 0.5f);  // from its last key
    // Names are listed as first met in the text, not by time: the idle's 0.5 s key is written
    // before its 0 s key, so idle_1 leads. The chewing clip reuses idle_0 and adds nothing.
    EXPECT_EQ(data->SpriteNames(), (std::vector<std::string>{"idle_1", "idle_0", "eat_0", "eat_1"}));
    EXPECT_EQ(data->SpriteName(-1), "");
}

TEST(SkeletonDataTest, SamplesChannelsByTime) {
    const auto data = FaceData();
    ASSERT_TRUE(data);
    const SkeletonClip& idle = data->Clip(0);
    struct Sample {
        float time;
        const char* sprite;
        engine::Vector2 offset;
        float alpha;
    };
    // Each channel looks only at keys that carry it. At 0.25 s the offset is half-way to (2, 4),
    // while alpha, keyed at 0 and 1 s, is 1 - 0.25 x 0.5 = 0.875. Sprites do not blend: the last
    // one reached holds, even at 1.0 s, where the key names none.
    const Sample samples[] = {
        {0.0f, "idle_0", {0.0f, 0.0f}, 1.0f},   {0.25f, "idle_0", {1.0f, 2.0f}, 0.875f},
        {0.5f, "idle_1", {2.0f, 4.0f}, 0.75f},  {0.75f, "idle_1", {1.0f, 2.0f}, 0.625f},
        {1.0f, "idle_1", {0.0f, 0.0f}, 0.5f},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.time);
        const SkeletonPose pose = idle.Sample(s.time);
        EXPECT_EQ(data->SpriteName(pose.sprite), s.sprite);
        EXPECT_EQ(pose.offset, s.offset);
        EXPECT_FLOAT_EQ(pose.alpha, s.alpha);
        EXPECT_EQ(pose.scale, engine::Vector2::One());  // no scale keys: the rest pose
    }
    // Rotation has one key: held before it; scale mixes a uniform number and a pair.
    const SkeletonClip& eat = data->Clip(1);
    EXPECT_EQ(eat.Sample(0.0f).rotation, 30.0f);
    // Half-way from 1.5, read as (1.5, 1.5), to (1, 2).
    EXPECT_EQ(eat.Sample(0.25f).scale, (engine::Vector2{1.25f, 1.75f}));
}

TEST(SkeletonDataTest, RejectsBadFilesNamingTheFault) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    const Case cases[] = {
        {"{not json", "not valid JSON"},
        {"[]", "not a JSON object"},
        {R"({"name": "F"})", "animations"},
        {R"({"animations": [{"keys": []}]})", "animations[0]"},
        {R"({"animations": [{"name": "A", "keys": [{"sprite": "x"}]}]})", "animations[0].keys[0]"},
        {R"({"animations": [{"name": "A", "keys": [{"time": -1}]}]})", "negative time"},
        {R"({"animations": [{"name": "A", "keys": [{"time": 0, "offset": [1]}]}]})", "keys[0].offset"},
        {R"({"animations": [{"name": "A", "keys": [{"time": 0, "alpha": "half"}]}]})", "keys[0].alpha"},
        {R"({"animations": [{"name": "A", "duration": -2}]})", "duration"},
        {R"({"animations": [{"name": "A"}, {"name": "A"}]})", "repeats"},
    };
    support::LogRecorder log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Emptied for each text, so the count below shows that a bad file logs exactly one error.
        log.Clear();
        EXPECT_EQ(ReadSkeletonData(c.json, "Broken.json"), nullptr);
        const std::vector<std::string> errors = log.Errors();
        // Stops the test here on a wrong count, because the next lines index the first error.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("Broken.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.mentions), std::string::npos) << errors[0];
    }
}

}  // namespace
}  // namespace skeleton::test
