// Physics2D's static calls: overlap-circle queries over scene colliders (filter, order, an owner's
// colliders left out, what the last pass placed, mirrored transforms, the records handed back instead of
// colliders), and what happens with no physics or after it is gone.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "runtime/engine/physics/BoxCollider2D.h"
#include "tests/runtime/engine/physics/PhysicsSceneTestSupport.h"

namespace engine::test {
namespace {

using Found = std::vector<Collider2D*>;

class Physics2DQuery : public PhysicsSceneTest {
protected:
    Found Query(Vector2 point, float radius, ContactFilter2D filter = {}) {
        Found results{nullptr};  // left over from an earlier query
        const int count = Physics2D::OverlapCircle(point, radius, filter, results);
        EXPECT_EQ(count, int(results.size()));
        return results;
    }
    Collider2D* ColliderOf(GameObject& object) { return object.GetComponent<Collider2D>(); }
};

TEST_F(Physics2DQuery, FindsCollidersOfTheLastPassInEnableOrderThroughTheFilter) {
    GameObject& far = CircleObject("far", {9, 0, 0});
    GameObject& near = CircleObject("near", {1, 0, 0});
    GameObject& pickup = scene.CreateGameObject("pickup");
    pickup.AddComponent<BoxCollider2D>().SetSize({2, 2});
    pickup.SetLayer(14);
    EXPECT_EQ(Query({0, 0}, 20), Found{}) << "nothing before the first pass";
    Frames(1);
    EXPECT_EQ(Query({0, 0}, 20), (Found{ColliderOf(far), ColliderOf(near), ColliderOf(pickup)}));
    ContactFilter2D foodOnly;
    foodOnly.SetLayerMask(1u << 14);
    EXPECT_EQ(Query({0, 0}, 20, foodOnly), (Found{ColliderOf(pickup)}));
    near.transform().SetPosition({100, 0, 0});
    EXPECT_EQ(Query({1, 0}, 0.1f), (Found{ColliderOf(near), ColliderOf(pickup)}))
        << "still where the pass saw it";
    Frames(1);
    EXPECT_EQ(Query({1, 0}, 0.1f), (Found{ColliderOf(pickup)}));
}

TEST_F(Physics2DQuery, MirroredTransformsPlaceOffsetsAsTheirMatrices) {
    GameObject& flipped = scene.CreateGameObject("flipped");
    flipped.transform().SetLocalScale({1, -1, 1});
    flipped.transform().SetEulerAngles({0, 0, 90});
    auto& circle = flipped.AddComponent<CircleCollider2D>();
    circle.SetOffset({0, -3});  // flipped to (0, 3), then turned to (-3, 0); unflipped it would be (3, 0)
    circle.SetRadius(0.5f);
    Frames(1);
    EXPECT_EQ(Query({-3, 0}, 0.1f), (Found{&circle}));
    EXPECT_EQ(Query({3, 0}, 0.1f), Found{});
}

TEST_F(Physics2DQuery, CollidersOutliveTheirPhysicsAndJoinTheRunningOne) {
    CircleObject("food", {0, 0, 0});
    auto newer = std::make_unique<Physics2D>(loop);  // now the running one
    GameObject& head = CircleObject("head", {1, 0, 0});
    EXPECT_EQ(Frame(), CallLog{}) << "food and head live in different worlds";
    EXPECT_EQ(Query({0, 0}, 0.1f), (Found{ColliderOf(head)}));
    newer.reset();
    head.SetActive(false);  // its physics is gone: nothing to switch off
    head.SetActive(true);   // joins the running one with a new shape
    EXPECT_EQ(Frame(), (CallLog{"food enter head", "head enter food"}));
}

TEST_F(Physics2DQuery, LeavesOutTheCollidersOfTheIgnoredContactOwner) {
    GameObject& snake = scene.CreateGameObject("snake");
    GameObject& mine = CircleObject("mine", {1, 0, 0});
    GameObject& theirs = CircleObject("theirs", {2, 0, 0});
    GameObject& pooled = CircleObject("pooled", {3, 0, 0});
    ColliderOf(mine)->SetContactOwner({1, snake});
    pooled.SetActive(false);
    ColliderOf(pooled)->SetContactOwner({1, snake});  // bound while its shape is switched off
    Frames(1);
    const auto queryWithout = [&](ObjectId owner) {
        Found results;
        Physics2D::OverlapCircle({0, 0}, 20, {}, results, owner);
        return results;
    };
    EXPECT_EQ(queryWithout(snake.Id()), (Found{ColliderOf(theirs)}));
    EXPECT_EQ(queryWithout(0), (Found{ColliderOf(mine), ColliderOf(theirs)}));
    pooled.SetActive(true);
    ColliderOf(mine)->SetContactOwner({});  // given back: no one's any more
    Frames(1);
    EXPECT_EQ(queryWithout(snake.Id()), (Found{ColliderOf(mine), ColliderOf(theirs)}));
    // A destroyed collider's place goes to a new one, which is found as itself.
    Destroy(theirs);
    Frames(2);  // freed at the end of the first, its slot at the second's pass
    GameObject& newcomer = CircleObject("newcomer", {2, 0, 0});
    Frames(1);
    EXPECT_EQ(queryWithout(snake.Id()), (Found{ColliderOf(mine), ColliderOf(newcomer)}));
}

// A found collider's record as (kind, owner, transform), with its checked transform required to agree.
using Record = std::tuple<std::uint32_t, ObjectId, const Transform*>;
std::vector<Record> Records(const std::vector<FoundCollider>& found) {
    std::vector<Record> records;
    for (const FoundCollider& one : found) {
        EXPECT_EQ(one.PlaceRef.Get(), one.Place);
        records.emplace_back(one.Owner.Kind, one.Owner.Owner.Id(), one.Place);
    }
    return records;
}

TEST_F(Physics2DQuery, RecordsOfFoundCollidersCarryTheOwnersAsTheyAreNowAndTheTransforms) {
    GameObject& snake = scene.CreateGameObject("snake");
    GameObject& head = CircleObject("head", {1, 0, 0});
    GameObject& gone = CircleObject("gone", {2, 0, 0});
    GameObject& tail = CircleObject("tail", {3, 0, 0});
    ColliderOf(head)->SetContactOwner({1, snake});
    Frames(1);
    const auto query = [&](ObjectId ignoredOwner = 0) {
        std::vector<FoundCollider> found(1);  // left over from an earlier query
        const int count = Physics2D::OverlapCircle({0, 0}, 20, {}, found, ignoredOwner);
        EXPECT_EQ(count, int(found.size()));
        return Records(found);
    };
    EXPECT_EQ(query(), (std::vector<Record>{{1, snake.Id(), &head.transform()},
                                            {0, 0, &gone.transform()},
                                            {0, 0, &tail.transform()}}));
    EXPECT_EQ(query(snake.Id()), (std::vector<Record>{{0, 0, &gone.transform()}, {0, 0, &tail.transform()}}));
    ColliderOf(tail)->SetContactOwner({2, snake});  // bound once its shape is there
    ColliderOf(head)->SetContactOwner({});          // given back
    EXPECT_EQ(query(), (std::vector<Record>{{0, 0, &head.transform()},
                                            {0, 0, &gone.transform()},
                                            {2, snake.Id(), &tail.transform()}}));
    // A destroyed collider's place goes to a new one, bound before it first had a shape.
    Destroy(gone);
    Frames(2);  // freed at the end of the first, its slot at the second's pass
    GameObject& newcomer = scene.CreateGameObject("newcomer");
    newcomer.SetActive(false);
    newcomer.transform().SetPosition({2, 0, 0});
    newcomer.AddComponent<CircleCollider2D>().SetContactOwner({3, snake});
    newcomer.SetActive(true);
    Frames(1);
    EXPECT_EQ(query(), (std::vector<Record>{{0, 0, &head.transform()},
                                            {2, snake.Id(), &tail.transform()},
                                            {3, snake.Id(), &newcomer.transform()}}));
}

TEST(Physics2DWithoutPhysics, StaticCallsLogAnErrorAndFindNothing) {
    ErrorCapture errors;
    std::vector<Collider2D*> results{nullptr};
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 1, {}, results), 0);
    EXPECT_TRUE(results.empty());
    std::vector<FoundCollider> records(1);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 1, {}, records), 0);
    EXPECT_TRUE(records.empty());
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(1, 2));
    ASSERT_EQ(errors.Errors().size(), 3u);
    EXPECT_NE(errors.Errors()[0].find("no trigger physics"), std::string::npos);
}

}  // namespace
}  // namespace engine::test
