// Transform maths under rotated and scaled parents, re-parenting with and without keeping the world
// pose, the cached world matrix after edits, followers told through the hierarchy, sibling order and
// path lookup.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "runtime/engine/scene/TransformFollower.h"

#include "SceneTestSupport.h"

namespace engine::test {
namespace {

// Builds small hierarchies in the fixture's scene, edits their transforms and compares the outcome
// with numbers worked out by hand or, for cached matrices, with a product computed afresh from the
// local values. Reads matter here as much as writes: reading a world value brings the cached
// matrix up to date and lets a follower be told again, which is why bare reads stand between
// edits. Recorder classes stand in for real followers and keep what they hear, so that count,
// order and content of notices can be compared. Tests that build objects for each case destroy
// them and run frames before the next one.
constexpr float kEps = 1e-4f;

// Compares by component, so a failure shows which axis is off; the label tells apart several
// checks made in one test.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
    EXPECT_NEAR(actual.z, expected.z, kEps) << what;
}

// Rotations here are about z only: compare their angle, wrapped.
void ExpectAngleZ(Quaternion rotation, float degrees, const char* what) {
    // The remainder lands between -180 and 180, so equal turns written differently agree: 270
    // against -90 differs by 360, which becomes 0.
    const float diff = std::remainder(rotation.EulerAngles().z - degrees, 360.0f);
    EXPECT_NEAR(diff, 0.0f, 1e-2f) << what << ": " << rotation.EulerAngles().z << " vs " << degrees;
}

// Local values for one object. A case may leave out trailing fields: {{1, 2, 0}} means no turn and
// unit scale.
struct Pose {
    Vector3 position;
    float angleZ = 0.0f;
    Vector3 scale = Vector3::One();
};

void Apply(Transform& t, const Pose& pose) {
    t.SetLocalPosition(pose.position);
    t.SetLocalRotation(Quaternion::Euler(0, 0, pose.angleZ));
    t.SetLocalScale(pose.scale);
}

// One parent and child in local values, with the world values expected of the child.
struct WorldCase {
    const char* name;
    Pose parent;
    Pose child;
    Vector3 worldPosition;
    float worldAngleZ;
    Vector3 lossyScale;
};

// In the last case the child's offset (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2)
// and moved by (5, 5), giving (5, 7). The angles add up to 90 - 90 = 0 and the scales multiply to
// (6, 2, 1). Where the parent's scale differs between x and y, the child is not turned, so the
// lossy scale is a plain product by axis.
const WorldCase kWorldCases[] = {
    {"identity parent", {}, {{1, 2, 0}, 30, {2, 2, 1}}, {1, 2, 0}, 30, {2, 2, 1}},
    {"moved parent", {{10, -5, 0}}, {{1, 2, 0}}, {11, -3, 0}, 0, {1, 1, 1}},
    {"rotated parent", {{10, 0, 0}, 90}, {{1, 0, 0}, 45}, {10, 1, 0}, 135, {1, 1, 1}},
    {"scaled parent", {{0, 0, 0}, 0, {2, 3, 1}}, {{1, 1, 0}, 0, {0.5f, 2, 1}}, {2, 3, 0}, 0, {1, 6, 1}},
    {"rotated and scaled parent", {{5, 5, 0}, 90, {2, 2, 1}}, {{1, 0, 0}, -90, {3, 1, 1}}, {5, 7, 0}, 0, {6, 2, 1}},
};

using TransformTest = SceneTest;

TEST_F(TransformTest, WorldValuesFollowTheParentChain) {
    for (const WorldCase& c : kWorldCases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = scene.CreateGameObject("Parent");
        GameObject& child = scene.CreateGameObject("Child", &parent.transform());
        Apply(parent.transform(), c.parent);
        Apply(child.transform(), c.child);
        const Transform& t = child.transform();
        ExpectNear(t.Position(), c.worldPosition, "position");
        ExpectAngleZ(t.Rotation(), c.worldAngleZ, "rotation");
        ExpectNear(t.LossyScale(), c.lossyScale, "lossy scale");
        // Needs no number from the table: going out to world space and back must return the same
        // point, whatever the parent's turn and scale.
        ExpectNear(t.InverseTransformPoint(t.TransformPoint({0.3f, -0.7f, 0})), {0.3f, -0.7f, 0}, "round trip");
        Destroy(parent);
        // Runs a frame after the destroy so that the next case starts without this pair.
        Frames(1);
    }
}

TEST_F(TransformTest, SettingWorldValuesUnderATransformedParent) {
    GameObject& parent = scene.CreateGameObject("Parent");
    GameObject& child = scene.CreateGameObject("Child", &parent.transform());
    // The unequal scales expose a wrong order of steps. The offset (0, 3) must first be turned
    // back to (3, 0) and then divided by 2, giving 1.5; dividing first would use the 0.5 of the y
    // axis and give 6.
    Apply(parent.transform(), {{4, 0, 0}, 90, {2, 0.5f, 1}});
    Transform& t = child.transform();
    t.SetPosition({4, 3, 0});
    ExpectNear(t.Position(), {4, 3, 0}, "world position");
    ExpectNear(t.LocalPosition(), {1.5f, 0, 0}, "local position");  // 3 up in world = 1.5 along the parent's x
    // A world angle of 180 under a parent at 90 leaves 90 for the local rotation.
    t.SetEulerAngles({0, 0, 180});
    ExpectAngleZ(t.LocalRotation(), 90, "local rotation");
    ExpectNear(t.Up(), {0, -1, 0}, "up");
    ExpectNear(t.Right(), {-1, 0, 0}, "right");
    // Up is the y axis turned by the rotation, so pointing it along +x takes a turn of -90
    // degrees.
    t.SetUp({1, 0, 0});
    ExpectNear(t.Up(), {1, 0, 0}, "up after SetUp");
    ExpectAngleZ(t.Rotation(), -90, "rotation after SetUp");
}

TEST_F(TransformTest, CachedWorldMatrixFollowsEditsAboveIt) {
    GameObject& a = scene.CreateGameObject("A");
    GameObject& b = scene.CreateGameObject("B", &a.transform());
    GameObject& c = scene.CreateGameObject("C", &b.transform());
    c.transform().SetLocalPosition({1, 0, 0});
    // This read also fills the caches, so the edits below have something to make stale.
    ExpectNear(c.transform().Position(), {1, 0, 0}, "before");
    a.transform().SetLocalPosition({0, 10, 0});
    b.transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
    // The middle object's turn takes (1, 0) to (0, 1), and the top one's move adds 10.
    ExpectNear(c.transform().Position(), {0, 11, 0}, "after grandparent and parent moved");
    a.transform().SetLocalScale({3, 3, 1});
    // Scaling the top object triples the offset below it but not its own position: 10 + 3 * 1 =
    // 13.
    ExpectNear(c.transform().Position(), {0, 13, 0}, "after grandparent scaled");
    GameObject& d = scene.CreateGameObject("D");
    d.transform().SetLocalPosition({-100, 0, 0});
    // With false the local values stay, so the 90 degree turn is kept and the offset is still (0,
    // 1). The former parent's move and scale no longer count, which gives (-100, 0) + (0, 1).
    b.transform().SetParent(&d.transform(), false);
    ExpectNear(c.transform().Position(), {-100, 1, 0}, "after re-parenting the parent");
    // Ancestors back at the origin, then one moved again: children of untransformed parents take a
    // shortcut that must not outlive the parent's next move.
    d.transform().SetLocalPosition({0, 0, 0});
    b.transform().SetLocalRotation(Quaternion::Identity());
    ExpectNear(c.transform().Position(), {1, 0, 0}, "after the ancestors went back to the origin");
    // Only the scale changes here, with the position still at the origin; a check of the position
    // alone would miss it and leave the child at 1 instead of 2.
    d.transform().SetLocalScale({2, 2, 1});
    ExpectNear(c.transform().Position(), {2, 0, 0}, "after the grandparent scaled from the origin");
}

// The world matrix as a fresh product of the local matrices up the chain, to hold the cache against.
AffineMatrix FreshWorld(const Transform& t) {
    // Reads local values only, never a cached matrix, so a stale cache cannot hide in the expected
    // value. The parent's matrix stands on the left because it applies after the local one.
    const AffineMatrix local = AffineMatrix::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    return t.Parent() ? FreshWorld(*t.Parent()) * local : local;
}

// Compares whole matrices, not position, angle and scale: a turned child under an unequally scaled
// parent gets a skewed matrix, which those three values cannot fully describe.
void ExpectMatrixNear(const AffineMatrix& actual, const AffineMatrix& expected, const std::string& what) {
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            EXPECT_NEAR(actual.m[row][column], expected.m[row][column], kEps) << what << " [" << row << "][" << column << "]";
}

// Each script runs on root > middle > leaf (with a sibling leaf) after every matrix was read once;
// position-only moves take a shortcut that must give way whenever a linear part above changed.
struct CacheCase {
    const char* name;
    // The scripts set fixed values and add nothing up, so a script can run twice on the same
    // objects and end in the same place.
    std::function<void(Transform& root, Transform& middle, Transform& leaf, Transform& other)> edit;
};

TEST_F(TransformTest, CachedWorldMatricesMatchAFreshProductAfterEveryKindOfEdit) {
    const CacheCase cases[] = {
        {"leaf moved", [](Transform&, Transform&, Transform& l, Transform&) { l.SetLocalPosition({3, 1, 0}); }},
        {"root left the origin, then the leaf moved",
         [](Transform& r, Transform&, Transform& l, Transform&) {
             // Makes the matrices below stale first, so the leaf's own move must not be applied on
             // top of the old parent matrix.
             r.SetLocalPosition({5, 0, 0});
             l.SetLocalPosition({0, 2, 0});
         }},
        {"root came back to the origin",
         [](Transform& r, Transform&, Transform&, Transform&) { r.SetLocalPosition({0, 0, 0}); }},
        {"middle turned, leaf read in between, then middle moved",
         [](Transform&, Transform& m, Transform& l, Transform&) {
             // The read after this turn brings the leaf up to date; the move that follows must
             // then make it stale once more.
             m.SetLocalRotation(Quaternion::Euler(0, 0, 90));
             (void)l.Position();
             m.SetLocalPosition({1, 1, 0});
         }},
        {"root scaled while only the middle was read",
         [](Transform& r, Transform& m, Transform&, Transform&) {
             // Reading just the middle leaves it current while the leaf below is still stale, so a
             // current parent must not be taken as proof of a current child.
             r.SetLocalScale({2, 3, 1});
             (void)m.Position();
         }},
        {"middle moved under the root at the origin, read alone, then moved again",
         [](Transform& r, Transform& m, Transform&, Transform&) {
             // Reading the root and the middle, but not the leaves, leaves the chain partly
             // current before the second move.
             m.SetLocalPosition({2, 0, 0});
             (void)r.Position();
             (void)m.Position();
             m.SetLocalPosition({3, 1, 0});
         }},
        {"leaf turned and moved in one call",
         [](Transform&, Transform&, Transform& l, Transform&) {
             // The turn changes the linear part as well, so this call must not be treated as a
             // move of position only.
             l.SetLocalPositionAndRotation({1, 0, 0}, Quaternion::Euler(0, 0, 45));
         }},
        {"leaf moved under the other leaf",
         [](Transform&, Transform&, Transform& l, Transform& o) { l.SetParent(&o, false); }},
        {"middle re-parented to the scene root keeping its world pose",
         [](Transform&, Transform& m, Transform&, Transform&) { m.SetParent(nullptr, true); }},
    };
    for (const CacheCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& root = scene.CreateGameObject("Root");
        GameObject& middle = scene.CreateGameObject("Middle", &root.transform());
        GameObject& leaf = scene.CreateGameObject("Leaf", &middle.transform());
        GameObject& other = scene.CreateGameObject("Other", &middle.transform());
        middle.transform().SetLocalPosition({1, 0, 0});
        other.transform().SetLocalPosition({0, 4, 0});
        other.transform().SetLocalEulerAngles({0, 0, 30});
        Transform* all[] = {&root.transform(), &middle.transform(), &leaf.transform(), &other.transform()};
        // Fills every cache before the first edit; without it the matrices might be computed for
        // the first time after the edit and prove nothing.
        for (Transform* t : all) (void)t->LocalToWorldMatrix();
        // Twice: the second run starts from caches that the first left current.
        for (int run = 0; run < 2; ++run) {
            c.edit(root.transform(), middle.transform(), leaf.transform(), other.transform());
            for (Transform* t : all)
                ExpectMatrixNear(t->LocalToWorldMatrix(), FreshWorld(*t), t->gameObject().Name() + " run " + std::to_string(run));
        }
        Destroy(root);
        // The last script takes the middle object out from under the root, so destroying the root
        // alone would leave it and its leaves in the scene.
        Destroy(middle);
        Frames();
    }
}

// Hears which keys were told, in order.
class KeyRecorder : public TransformFollower {
public:
    void FollowedMoved(std::uint32_t key) override { keys.push_back(key); }
    std::vector<std::uint32_t> keys;
};

TEST_F(TransformTest, FollowersHearMovesFromAboveOnlyWhileTheyFollowAndOncePerRead) {
    GameObject& a = scene.CreateGameObject("A");
    GameObject& b = scene.CreateGameObject("B");
    GameObject& branch = scene.CreateGameObject("Branch", &a.transform());
    GameObject& followed = scene.CreateGameObject("Followed", &branch.transform());
    GameObject& bystander = scene.CreateGameObject("Bystander", &a.transform());
    KeyRecorder follower;
    // The follower hands over a key, and notices carry that key back, so one follower can tell
    // several transforms apart.
    ASSERT_TRUE(followed.transform().Follow(follower, 7));
    // The refused call must also leave the first key in place: the notice checked below still
    // carries 7, not 8.
    EXPECT_FALSE(followed.transform().Follow(follower, 8)) << "a second follower is refused";

    bystander.transform().SetLocalPosition({1, 0, 0});
    EXPECT_TRUE(follower.keys.empty()) << "a sibling branch moved";
    a.transform().SetLocalPosition({1, 0, 0});
    // The second move comes while the first notice is still unanswered by a read, so it adds no
    // second 7.
    a.transform().SetLocalPosition({2, 0, 0});
    EXPECT_EQ(follower.keys, std::vector<std::uint32_t>{7}) << "told once until the matrix is read";
    (void)followed.transform().Position();
    // Changes the key without letting go and following again; the next notice carries 9.
    followed.transform().SetFollowKey(9);
    branch.transform().SetLocalScale({2, 2, 1});
    EXPECT_EQ(follower.keys, (std::vector<std::uint32_t>{7, 9})) << "told again after a read";

    (void)followed.transform().Position();
    // The re-parenting itself gives the third notice. The read after it matters: otherwise silence
    // about the former root's move could just mean that a notice was still pending.
    branch.transform().SetParent(&b.transform());
    (void)followed.transform().Position();
    a.transform().SetLocalPosition({3, 0, 0});
    EXPECT_EQ(follower.keys.size(), 3u) << "told of the re-parenting, not of the former root";
    b.transform().SetLocalPosition({0, 1, 0});
    EXPECT_EQ(follower.keys.size(), 4u) << "told of the new root's move";

    (void)followed.transform().Position();
    // The read just before rules out a pending notice as the cause of the silence that follows.
    // Letting go also keeps the fixture's scene from calling this local follower after the test
    // body ends.
    followed.transform().Unfollow();
    b.transform().SetLocalPosition({0, 2, 0});
    EXPECT_EQ(follower.keys.size(), 4u) << "let go";
}

// Hears both kinds of notice: "moved" for FollowedMoved, the position for FollowedMovedTo.
class PlaceRecorder : public TransformFollower {
public:
    void FollowedMoved(std::uint32_t) override { heard.push_back("moved"); }
    void FollowedMovedTo(std::uint32_t, Vector3 position) override {
        // The cast drops fractions, so the tests using this recorder move objects to whole
        // coordinates.
        heard.push_back(std::to_string(int(position.x)) + "," + std::to_string(int(position.y)));
    }
    std::vector<std::string> heard;
};

TEST_F(TransformTest, AFollowedLeafUnderAParentAtTheIdentityTellsWhereItWent) {
    GameObject& pool = scene.CreateGameObject("Pool");
    GameObject& leaf = scene.CreateGameObject("Leaf", &pool.transform());
    PlaceRecorder follower;
    ASSERT_TRUE(leaf.transform().Follow(follower, 1));
    (void)leaf.transform().Position();
    leaf.transform().SetLocalPosition({1, 2, 0});
    // Heard although nothing was read since the last move. A notice that carries the position
    // leaves nothing to look up, so the rule of one notice per read does not hold for it.
    leaf.transform().SetLocalPosition({3, 4, 0});
    EXPECT_EQ(follower.heard, (std::vector<std::string>{"1,2", "3,4"})) << "every move, no read needed";

    follower.heard.clear();
    pool.transform().SetLocalPosition({10, 0, 0});
    // The notice carries 5, while the read below gives 15: once "moved" was heard, a position told
    // later does not replace the read still owed.
    leaf.transform().SetLocalPosition({5, 0, 0});
    EXPECT_EQ(follower.heard, (std::vector<std::string>{"moved", "5,0"}))
        << "the parent's move asks for a read, whatever comes after it";
    follower.heard.clear();
    ExpectNear(leaf.transform().Position(), {15, 0, 0}, "read under the moved parent");
    leaf.transform().SetLocalPosition({6, 0, 0});
    // Adds no notice, because the move just before already asked for a read that has not happened
    // yet.
    leaf.transform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_EQ(follower.heard, std::vector<std::string>{"moved"})
        << "under a parent away from the identity, and turned: told once, to read";
    leaf.transform().Unfollow();
}

// Keeps a log of two moves: later ones are called for, as a full log asks.
class LoggingRecorder : public PlaceRecorder {
public:
    // The count must match the length of the array below, since it sets how many moves are written
    // before the follower is called.
    LoggingRecorder() { SetMoveLog(m_Log, 2); }
    std::vector<std::string> Logged() const {
        std::vector<std::string> logged;
        // Goes only as far as the count of logged moves; entries past it hold nothing current.
        // Each entry becomes key and x, so key 1 at x = 3 reads "1:3".
        for (std::uint32_t i = 0; i < LoggedMoves(); ++i) {
            const LoggedMove& move = MoveLog()[i];
            logged.push_back(std::to_string(move.Key) + ":" + std::to_string(int(move.WorldPosition.x)));
        }
        return logged;
    }
    using TransformFollower::EmptyMoveLog;

private:
    LoggedMove m_Log[2];
};

TEST_F(TransformTest, MovesToAWorldPositionFillTheFollowersLogBeforeItIsCalled) {
    GameObject& pool = scene.CreateGameObject("Pool");
    GameObject& a = scene.CreateGameObject("A", &pool.transform());
    GameObject& b = scene.CreateGameObject("B", &pool.transform());
    LoggingRecorder follower;
    ASSERT_TRUE(a.transform().Follow(follower, 1));
    ASSERT_TRUE(b.transform().Follow(follower, 2));
    (void)a.transform().Position();
    (void)b.transform().Position();
    a.transform().SetLocalPosition({1, 0, 0});
    b.transform().SetLocalPosition({2, 0, 0});
    // The first two moves took both places in the log, so this one arrives as a call. The log
    // still holds the same object at x = 1: logged moves are older than the call.
    a.transform().SetLocalPosition({3, 0, 0});
    EXPECT_EQ(follower.Logged(), (std::vector<std::string>{"1:1", "2:2"})) << "in order, while there is room";
    EXPECT_EQ(follower.heard, std::vector<std::string>{"3,0"}) << "the full log calls";
    // Makes room again, so the move to 4 below is logged and not called for.
    follower.EmptyMoveLog();
    follower.heard.clear();
    // One move of the parent tells both children, hence two "moved" notices under separate keys.
    pool.transform().SetLocalPosition({10, 0, 0});
    a.transform().SetLocalPosition({4, 0, 0});
    EXPECT_EQ(follower.heard, (std::vector<std::string>{"moved", "moved"})) << "reads asked for are never logged";
    EXPECT_EQ(follower.Logged(), std::vector<std::string>{"1:4"});
    a.transform().Unfollow();
    b.transform().Unfollow();
}

struct ReparentCase {
    const char* name;
    bool worldPositionStays;
    Vector3 localPosition;
    float localAngleZ;
    Vector3 localScale;
};

TEST_F(TransformTest, SetParentKeepsWorldOrLocalValues) {
    // The child sits at world (2, 1), 30 degrees, scale 2; the new parent at (2, 0), 90 degrees, scale 2.
    const ReparentCase cases[] = {
        {"world stays", true, {0.5f, 0, 0}, -60, {1, 1, 1}},
        {"local stays", false, {2, 1, 0}, 30, {2, 2, 2}},
    };
    for (const ReparentCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = scene.CreateGameObject("Parent");
        Apply(parent.transform(), {{2, 0, 0}, 90, {2, 2, 2}});
        GameObject& child = scene.CreateGameObject("Child");
        Apply(child.transform(), {{2, 1, 0}, 30, {2, 2, 2}});
        // When the world pose stays, the offset (0, 1) from the new parent is turned back by 90
        // degrees to (1, 0) and halved to 0.5; the angle becomes 30 - 90 = -60 and the scale 2 / 2
        // = 1.
        child.transform().SetParent(&parent.transform(), c.worldPositionStays);
        ExpectNear(child.transform().LocalPosition(), c.localPosition, "local position");
        ExpectAngleZ(child.transform().LocalRotation(), c.localAngleZ, "local rotation");
        ExpectNear(child.transform().LocalScale(), c.localScale, "local scale");
        EXPECT_EQ(child.transform().Parent(), &parent.transform());
        child.transform().SetParent(nullptr);  // back to the roots, world pose kept
        // An object returning to the roots is placed last among them.
        EXPECT_EQ(child.transform().GetSiblingIndex(), scene.RootCount() - 1);
        Destroy(parent);
        // Needs its own destroy, as it is no longer a child of the parent.
        Destroy(child);
        Frames(1);
    }
}

TEST_F(TransformTest, ReparentingUnderOwnDescendantIsRefused) {
    GameObject& a = scene.CreateGameObject("A");
    GameObject& b = scene.CreateGameObject("B", &a.transform());
    ErrorCapture capture;
    // Accepting this would close a loop of parents, and a walk up the chain such as FreshWorld
    // would never end. The next call tries the shortest loop, an object under itself.
    a.transform().SetParent(&b.transform());
    a.transform().SetParent(&a.transform());
    // Each refused call reports one error and leaves the parents as they were.
    EXPECT_EQ(capture.Errors().size(), 2u);
    EXPECT_EQ(a.transform().Parent(), nullptr);
    EXPECT_EQ(b.transform().Parent(), &a.transform());
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    GameObject& off = scene.CreateGameObject("Off");
    off.SetActive(false);
    GameObject& object = scene.CreateGameObject("Object");
    object.AddComponent<LoggingComponent>(log, "O");
    object.transform().SetParent(&off.transform());
    // The object's own flag stays on; only its state in the hierarchy follows the parent. The log
    // is checked with no frame in between, so OnDisable must come from within SetParent.
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_FALSE(object.ActiveInHierarchy());
    EXPECT_EQ(log.back(), "O.OnDisable");
}

TEST_F(TransformTest, SiblingIndexMovesAndClamps) {
    GameObject& parent = scene.CreateGameObject("P");
    for (const char* name : {"a", "b", "c"}) scene.CreateGameObject(name, &parent.transform());
    Transform& p = parent.transform();
    auto order = [&p] {
        std::string s;
        for (int i = 0; i < p.ChildCount(); ++i) s += p.GetChild(i).gameObject().Name();
        return s;
    };
    p.GetChild(2).SetSiblingIndex(0);
    EXPECT_EQ(order(), "cab");
    // 99 is clamped to the last place, 2, which takes "c" from the front to the end.
    p.GetChild(0).SetSiblingIndex(99);
    EXPECT_EQ(order(), "abc");
    p.GetChild(2).SetAsFirstSibling();
    // Starts from "cab" after the line above, so child 1 is "a", and moving it to the end gives
    // "cba".
    p.GetChild(1).SetAsLastSibling();
    EXPECT_EQ(order(), "cba");
    EXPECT_EQ(p.GetChild(1).GetSiblingIndex(), 1);
}

// Every object's index stays its place while others move, go away, arrive and are copied in front of it.
TEST_F(TransformTest, SiblingIndexFollowsShiftsOfTheOthers) {
    GameObject& parent = scene.CreateGameObject("P");
    Transform& p = parent.transform();
    for (int i = 0; i < 12; ++i) scene.CreateGameObject(std::to_string(i), &p);
    const auto expectIndicesArePlaces = [&p](const char* after) {
        for (int i = 0; i < p.ChildCount(); ++i) EXPECT_EQ(p.GetChild(i).GetSiblingIndex(), i) << after;
    };
    expectIndicesArePlaces("creation");
    p.GetChild(10).SetAsFirstSibling();
    // Child 1 is now "0", since "10" went to the front; moving it to 7 shifts the six before its
    // new place down by one.
    p.GetChild(1).SetSiblingIndex(7);
    expectIndicesArePlaces("moves");
    Destroy(p.GetChild(0).gameObject());
    Destroy(p.GetChild(5).gameObject());
    // The indices are compared only after a frame, once the destroyed children are gone.
    Frames(1);
    expectIndicesArePlaces("destroying two");
    GameObject& other = scene.CreateGameObject("Other");
    // Takes a child out of the middle, so those after it must close the gap.
    p.GetChild(2).SetParent(&other.transform());
    scene.CreateGameObject("late", &p).transform().SetSiblingIndex(1);
    Instantiate(p.GetChild(3).gameObject(), &p).transform().SetAsFirstSibling();
    expectIndicesArePlaces("re-parenting, adding and copying");
    // The index counts within the new parent: 0 here, not the 2 it had before.
    EXPECT_EQ(other.transform().GetChild(0).GetSiblingIndex(), 0);
    EXPECT_EQ(other.transform().GetSiblingIndex(), scene.RootCount() - 1);
}

TEST_F(TransformTest, FindFollowsPathsOfChildNames) {
    GameObject& root = scene.CreateGameObject("Root");
    GameObject& panel = scene.CreateGameObject("Top Panel", &root.transform());
    GameObject& button = scene.CreateGameObject("Ok Button", &panel.transform());
    GameObject& label = scene.CreateGameObject("Label", &button.transform());
    GameObject& hidden = scene.CreateGameObject("Hidden", &panel.transform());
    GameObject& dying = scene.CreateGameObject("Dying", &panel.transform());
    hidden.SetActive(false);
    // No frame runs after this, so the lookups meet an object that is marked for destruction and
    // must pass over it.
    Destroy(dying);

    struct Case {
        std::string_view path;
        GameObject* fromRoot;   // Transform::Find on Root
        GameObject* fromScene;  // Scene::Find
    };
    // Paths for a transform start below it, and the empty path is the transform itself; paths for
    // the scene start with a root's name, with or without a leading slash. The inactive object is
    // found from its ancestor but not from the scene. A path must match to its end:
    // ".../Label/More" gives null, not the label.
    const Case cases[] = {
        {"Top Panel/Ok Button/Label", &label, nullptr},
        {"Top Panel", &panel, nullptr},
        {"", &root, nullptr},
        {"Top Panel/Hidden", &hidden, nullptr},
        {"Top Panel/Dying", nullptr, nullptr},
        {"Top Panel/Missing", nullptr, nullptr},
        {"Top Panel/Ok Button/Label/More", nullptr, nullptr},
        {"Root/Top Panel/Ok Button", nullptr, &button},
        {"/Root/Top Panel/Ok Button/Label", nullptr, &label},
        {"Root", nullptr, &root},
        {"Root/Top Panel/Hidden", nullptr, nullptr},
        {"Top Panel/Ok Button", &button, nullptr},
        {"Missing/Top Panel", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Transform* found = root.transform().Find(c.path);
        EXPECT_EQ(found ? &found->gameObject() : nullptr, c.fromRoot);
        EXPECT_EQ(scene.Find(c.path), c.fromScene);
    }
}

}  // namespace
}  // namespace engine::test
