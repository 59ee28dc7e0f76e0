// The trigger pass re-reads a collider's transform only when its world placement changed: every way
// a placement changes (an ancestor moved or scaled, a re-parenting, reads in between) must still reach
// the shape, and colliders that did not move keep their contacts.
#include <gtest/gtest.h>

#include <functional>

#include "runtime/engine/physics/BoxCollider2D.h"
#include "tests/runtime/engine/physics/PhysicsSceneTestSupport.h"

namespace engine::test {
namespace {

using Heard = CallLog;

// A finder collider (radius 1) at local (1, 0) under snake/neck, both at the origin; food (radius 1)
// at (5, 0) and an empty root "pool" at (4, 0). A change that puts the finder at x 4 makes it touch.
class TriggerSync : public PhysicsSceneTest {
protected:
    GameObject& food = CircleObject("food", {5, 0, 0});
    GameObject& pool = scene.CreateGameObject("pool");
    GameObject& snake = scene.CreateGameObject("snake");
    GameObject& neck = scene.CreateGameObject("neck", &snake.transform());
    GameObject& finder = scene.CreateGameObject("finder", &neck.transform());

    void SetUp() override {
        pool.transform().SetPosition({4, 0, 0});
        finder.transform().SetLocalPosition({1, 0, 0});
        finder.AddComponent<CircleCollider2D>().SetRadius(1);
        finder.AddComponent<ContactRecorder>(log);
    }
};

struct SyncCase {
    const char* change;
    std::function<void(Transform& snake, Transform& neck, Transform& finder, Transform& pool)> apply;
    bool touches;  // the finder touches the food afterwards
};

TEST_F(TriggerSync, EveryChangeOfAWorldPlacementReachesTheShape) {
    const SyncCase cases[] = {
        {"the root moved", [](Transform& s, Transform&, Transform&, Transform&) { s.SetPosition({3, 0, 0}); },
         true},
        {"the parent moved after the child was read",
         [](Transform&, Transform& n, Transform& f, Transform&) {
             (void)f.Position();
             n.SetLocalPosition({3, 0, 0});
         },
         true},
        {"child moved, then its parent",
         [](Transform&, Transform& n, Transform& f, Transform&) {
             f.SetLocalPosition({2, 0, 0});
             n.SetLocalPosition({2, 0, 0});
         },
         true},
        {"parent moved, then the child",
         [](Transform&, Transform& n, Transform& f, Transform&) {
             n.SetLocalPosition({2, 0, 0});
             f.SetLocalPosition({2, 0, 0});
         },
         true},
        {"the root scaled", [](Transform& s, Transform&, Transform&, Transform&) { s.SetLocalScale({4, 4, 1}); },
         true},
        {"re-parented under a moved object, local values kept",
         [](Transform&, Transform&, Transform& f, Transform& p) {
             f.SetLocalPosition({0, 0, 0});
             f.SetParent(&p, false);
         },
         true},
        {"re-parented keeping its world place",
         [](Transform&, Transform&, Transform& f, Transform& p) { f.SetParent(&p, true); }, false},
        // Scaled, read elsewhere (the notice taken), then only moved: the larger radius must still
        // reach the shape, though the last change before the pass kept the axes.
        {"the parent scaled while the child was read, then the child moved",
         [](Transform&, Transform& n, Transform& f, Transform&) {
             n.SetLocalScale({2, 2, 1});
             (void)f.Position();
             f.SetLocalPosition({1.25f, 0, 0});
         },
         true},
        {"the parent moved and was read, then the child moved",
         [](Transform&, Transform& n, Transform& f, Transform&) {
             n.SetLocalPosition({1, 0, 0});
             (void)f.Position();
             f.SetLocalPosition({2.5f, 0, 0});
         },
         true},
        {"the child moved twice, the last move away",
         [](Transform&, Transform&, Transform& f, Transform&) {
             f.SetLocalPosition({4, 0, 0});
             f.SetLocalPosition({1, 0, 0});
         },
         false},
        {"the child moved, was read, and moved again",
         [](Transform&, Transform&, Transform& f, Transform&) {
             f.SetLocalPosition({1, 0, 0});
             (void)f.Position();
             f.SetLocalPosition({3.5f, 0, 0});
         },
         true},
        {"the child turned, then moved",
         [](Transform&, Transform&, Transform& f, Transform&) {
             f.SetLocalEulerAngles({0, 0, 90});
             f.SetLocalPosition({3.5f, 0, 0});
         },
         true},
        // A circle turning at every pass only moves, unless its scale changes with the turn.
        {"the child turned and grew, then moved",
         [](Transform&, Transform&, Transform& f, Transform&) {
             f.SetLocalEulerAngles({0, 0, 45});
             f.SetLocalScale({2, 2, 1});
             f.SetLocalPosition({2.5f, 0, 0});
         },
         true},
        {"the child turned, then moved short of touching",
         [](Transform&, Transform&, Transform& f, Transform&) {
             f.SetLocalEulerAngles({0, 0, 45});
             f.SetLocalPosition({2.5f, 0, 0});
         },
         false},
        {"the parent moved and back",
         [](Transform&, Transform& n, Transform&, Transform&) {
             n.SetLocalPosition({3, 0, 0});
             n.SetLocalPosition({0, 0, 0});
         },
         false},
    };
    for (const SyncCase& c : cases) {
        SCOPED_TRACE(c.change);
        finder.transform().SetParent(&neck.transform(), false);
        snake.transform().SetLocalScale({1, 1, 1});
        snake.transform().SetPosition({0, 0, 0});
        neck.transform().SetLocalScale({1, 1, 1});
        neck.transform().SetLocalPosition({0, 0, 0});
        finder.transform().SetLocalPosition({1, 0, 0});
        finder.transform().SetLocalRotation(Quaternion::Identity());
        finder.transform().SetLocalScale({1, 1, 1});
        Frame();
        c.apply(snake.transform(), neck.transform(), finder.transform(), pool.transform());
        const Heard touching{"food enter finder", "finder enter food"};
        EXPECT_EQ(Frame(), c.touches ? touching : Heard{});
        // Nothing moves in the next frame: no contact starts or ends again.
        EXPECT_EQ(Frame(), Heard{});
    }
}

TEST_F(TriggerSync, ContactsOfStillCollidersLastWhileOthersMove) {
    GameObject& coin = CircleObject("coin", {5, 1.5f, 0});
    EXPECT_EQ(Frame(), (Heard{"food enter coin", "coin enter food"}));
    for (int frame = 0; frame < 3; ++frame) {
        snake.transform().SetPosition({float(frame) * 0.1f, -10, 0});
        EXPECT_EQ(Frame(), Heard{});
    }
    coin.transform().SetPosition({5, 5, 0});
    EXPECT_EQ(Frame(), (Heard{"food exit coin", "coin exit food"}));
}

TEST_F(TriggerSync, AColliderAddedUnderAParentMovedSinceThePassFollowsItsLaterMoves) {
    neck.transform().SetLocalPosition({-10, 0, 0});
    GameObject& late = scene.CreateGameObject("late", &neck.transform());
    late.transform().SetLocalPosition({-3, 0, 0});
    late.AddComponent<CircleCollider2D>().SetRadius(1);
    late.AddComponent<ContactRecorder>(log);
    EXPECT_EQ(Frame(), Heard{});
    // The late one lands at x 7, touching the food; the finder at x 11 does not.
    neck.transform().SetLocalPosition({10, 0, 0});
    EXPECT_EQ(Frame(), (Heard{"food enter late", "late enter food"}));
}

TEST_F(TriggerSync, AColliderMovedWhileDisabledMeetsWhereItIsOnceEnabled) {
    const struct {
        const char* change;
        std::function<void(Transform& neck, Transform& finder)> move;
    } cases[] = {
        {"itself", [](Transform&, Transform& f) { f.SetLocalPosition({4, 0, 0}); }},
        {"its parent", [](Transform& n, Transform&) { n.SetLocalPosition({3, 0, 0}); }},
    };
    Collider2D& collider = *finder.GetComponent<CircleCollider2D>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        neck.transform().SetLocalPosition({0, 0, 0});
        finder.transform().SetLocalPosition({1, 0, 0});
        Frame();
        collider.SetEnabled(false);
        EXPECT_EQ(Frame(), Heard{});
        c.move(neck.transform(), finder.transform());
        EXPECT_EQ(Frame(), Heard{});
        collider.SetEnabled(true);
        EXPECT_EQ(Frame(), (Heard{"food enter finder", "finder enter food"}));
        collider.SetEnabled(false);
    }
}

TEST_F(TriggerSync, TwoCollidersOnOneTransformBothFollowIt) {
    auto& box = finder.AddComponent<BoxCollider2D>();
    box.SetSize({2, 2});
    Frame();  // the two meet each other
    neck.transform().SetLocalPosition({3, 0, 0});
    const Heard bothEnter{"food enter finder", "finder enter food", "food enter finder", "finder enter food"};
    EXPECT_EQ(Frame(), bothEnter);
    // With the first collider gone the box still follows.
    Destroy(finder.GetComponent<CircleCollider2D>());
    Frame();
    neck.transform().SetLocalPosition({10, 0, 0});
    EXPECT_EQ(Frame(), (Heard{"food exit finder", "finder exit food"}));
}

TEST_F(TriggerSync, CollidersMovedBeforeOthersAreSwitchedOffStillMeet) {
    std::vector<GameObject*> crowd;
    for (const char* name : {"a", "b", "c", "d"}) {
        crowd.push_back(&CircleObject(name, {-20.0f * float(crowd.size() + 1), 0, 0}));
    }
    EXPECT_EQ(Frame(), Heard{});
    crowd[2]->transform().SetPosition({5, 1, 0});
    crowd[3]->transform().SetPosition({5, 1, 0});
    // Taking colliders out moves the later ones into their places; each keeps the move it was told of.
    crowd[0]->GetComponent<CircleCollider2D>()->SetEnabled(false);
    crowd[1]->SetActive(false);
    CircleObject("e", {-200, 0, 0});
    CircleObject("f", {-300, 0, 0});
    const Heard entered = Frame();
    for (const char* pair : {"food enter c", "c enter food", "food enter d", "d enter food", "c enter d"}) {
        EXPECT_NE(std::find(entered.begin(), entered.end(), pair), entered.end()) << pair;
    }
    EXPECT_EQ(std::count_if(entered.begin(), entered.end(), [](const std::string& line) {
                  return line[0] == 'a' || line[0] == 'b';
              }),
              0);
    // The moved-up colliders' later moves still reach their own shapes.
    crowd[3]->transform().SetPosition({-400, 0, 0});
    const Heard left = Frame();
    for (const char* pair : {"food exit d", "d exit food", "c exit d"}) {
        EXPECT_NE(std::find(left.begin(), left.end(), pair), left.end()) << pair;
    }
    EXPECT_EQ(std::find(left.begin(), left.end(), "c exit food"), left.end());
}

TEST_F(TriggerSync, CollidersMovedMoreOftenThanTheirCountMeetWhereTheLastMovePutThem) {
    GameObject& passing = CircleObject("passing", {-50, 0, 0});
    GameObject& staying = CircleObject("staying", {-60, 0, 0});
    EXPECT_EQ(Frame(), Heard{});
    // Many more moves than colliders between two passes, each crossing the food on the way.
    for (int step = 0; step < 40; ++step) {
        passing.transform().SetPosition({step % 2 == 0 ? 5.0f : -50.0f, 0, 0});
        staying.transform().SetPosition({step % 2 == 0 ? -60.0f : 5.0f, 0, 0});
    }
    EXPECT_EQ(Frame(), (Heard{"food enter staying", "staying enter food"}));
}

}  // namespace
}  // namespace engine::test
