// Trigger contacts between scene objects: both objects told in the physics stage, transforms followed
// (scale, rotation, parents), enabling, activation, simulated bodies, layers, destruction and the owner a
// collider leads to.
#include <gtest/gtest.h>

#include "runtime/engine/physics/BoxCollider2D.h"
#include "runtime/engine/physics/Rigidbody2D.h"
#include "runtime/engine/scene/LayerMask.h"
#include "tests/runtime/engine/physics/PhysicsSceneTestSupport.h"

namespace engine::test {
namespace {

using Heard = CallLog;

class TriggerContacts : public PhysicsSceneTest {
protected:
    GameObject& head = CircleObject("head", {0, 0, 0});
    GameObject& food = CircleObject("food", {5, 0, 0});

    void MoveHead(Vector3 position) { head.transform().SetPosition(position); }
};

TEST_F(TriggerContacts, BothObjectsHearEnterOnceAndExitInThePhysicsStage) {
    EXPECT_EQ(Frame(), Heard{});
    MoveHead({3.5f, 0, 0});
    EXPECT_EQ(Frame(), (Heard{"head enter food", "food enter head"}));
    EXPECT_EQ(head.GetComponent<ContactRecorder>()->heardIn, FrameStage::Physics);
    EXPECT_EQ(Frame(), Heard{});
    MoveHead({0, 0, 0});
    EXPECT_EQ(Frame(), (Heard{"head exit food", "food exit head"}));
}

TEST_F(TriggerContacts, AColliderLeadsToItsOwnerUntilTheOwnerIsFreedAndACopyStartsUnbound) {
    auto& collider = *food.GetComponent<CircleCollider2D>();
    ContactRecorder& owner = *head.GetComponent<ContactRecorder>();
    collider.SetContactOwner({3, Ref<Object>(&owner)});
    EXPECT_EQ(Instantiate(food).GetComponent<CircleCollider2D>()->GetContactOwner().Kind, 0u);
    Destroy(owner);
    EXPECT_EQ(collider.GetContactOwner().Owner.Get(), &owner);  // freed only at the end of the frame
    Frame();
    EXPECT_EQ(collider.GetContactOwner().Kind, 3u);
    EXPECT_EQ(collider.GetContactOwner().Owner.Get(), nullptr);
}

TEST_F(TriggerContacts, ShapesFollowScaleRotationAndParents) {
    // A parent scaled 2 and turned 90 degrees: the child's offset (1.5, 0) lands at (0, 3) and its
    // radius 0.5 becomes 1.
    GameObject& snake = scene.CreateGameObject("snake");
    snake.transform().SetLocalScale({2, 2, 1});
    snake.transform().SetEulerAngles({0, 0, 90});
    GameObject& finder = scene.CreateGameObject("finder", &snake.transform());
    auto& circle = finder.AddComponent<CircleCollider2D>();
    circle.SetOffset({1.5f, 0});
    circle.SetRadius(0.5f);
    finder.AddComponent<ContactRecorder>(log);
    food.transform().SetPosition({0, 5.2f, 0});
    EXPECT_EQ(Frame(), Heard{});
    food.transform().SetPosition({0, 4.9f, 0});
    // The food was enabled before the finder, so it is told first.
    EXPECT_EQ(Frame(), (Heard{"food enter finder", "finder enter food"}));
    snake.transform().SetEulerAngles({0, 0, 0});  // turning the parent swings the child away
    EXPECT_EQ(Frame(), (Heard{"food exit finder", "finder exit food"}));

    // A long box turned with its transform.
    GameObject& wall = scene.CreateGameObject("wall");
    wall.AddComponent<BoxCollider2D>().SetSize({20, 1});
    wall.AddComponent<ContactRecorder>(log);
    wall.transform().SetPosition({1.2f, 12, 0});
    EXPECT_EQ(Frame(), Heard{});
    wall.transform().SetEulerAngles({0, 0, 90});
    EXPECT_EQ(Frame(), (Heard{"food enter wall", "wall enter food"}));
}

TEST_F(TriggerContacts, DisablingAndParkingExitAndComingBackEnters) {
    MoveHead({3.5f, 0, 0});
    Frame();
    head.GetComponent<CircleCollider2D>()->SetEnabled(false);
    EXPECT_EQ(Frame(), (Heard{"head exit food", "food exit head"}));
    head.GetComponent<CircleCollider2D>()->SetEnabled(true);
    EXPECT_EQ(Frame(), (Heard{"head enter food", "food enter head"}));
    food.SetActive(false);
    EXPECT_EQ(Frame(), (Heard{"head exit food", "food exit head"}));
    food.SetActive(true);
    EXPECT_EQ(Frame(), (Heard{"head enter food", "food enter head"}));
    // Parked and taken from the pool again within one frame: a fresh contact.
    food.SetActive(false);
    food.SetActive(true);
    EXPECT_EQ(Frame(), (Heard{"head exit food", "food exit head", "head enter food", "food enter head"}));
}

TEST_F(TriggerContacts, ABodyThatIsNotSimulatedTakesItsCollidersOut) {
    MoveHead({3.5f, 0, 0});
    Frame();
    // The body arrives after the collider, as a pooled segment gets them; it sits on the parent.
    GameObject& segment = scene.CreateGameObject("segment");
    food.transform().SetParent(&segment.transform());
    auto& body = segment.AddComponent<Rigidbody2D>();
    EXPECT_EQ(food.GetComponent<CircleCollider2D>()->AttachedRigidbody(), &body);
    segment.AddComponent<ContactRecorder>(log);  // the body's object hears its colliders' contacts
    body.SetSimulated(false);
    EXPECT_EQ(Frame(), (Heard{"head exit food", "food exit head", "segment exit head"}));
    body.SetSimulated(true);
    EXPECT_EQ(Frame(), (Heard{"head enter food", "food enter head", "segment enter head"}));
    body.SetSimulated(false);
    Frame();
    Destroy(body);  // without a body the collider takes part again
    Frames(1);
    EXPECT_EQ(food.GetComponent<CircleCollider2D>()->AttachedRigidbody(), nullptr);
    EXPECT_EQ(Frame(), (Heard{"head enter food", "food enter head"}));
}

TEST_F(TriggerContacts, TheLayerMatrixAndObjectLayersDecideWhoMeets) {
    constexpr int headLayer = 9;
    constexpr int foodLayer = 14;
    head.SetLayer(headLayer);
    food.SetLayer(foodLayer);
    Physics2D::IgnoreLayerCollision(headLayer, foodLayer);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(foodLayer, headLayer));
    MoveHead({3.5f, 0, 0});
    EXPECT_EQ(Frame(), Heard{});
    food.SetLayer(0);
    EXPECT_EQ(Frame(), (Heard{"head enter food", "food enter head"}));
    head.SetLayer(foodLayer);  // the matrix is symmetric: 14 meets 0
    EXPECT_EQ(Frame(), Heard{});
    food.SetLayer(headLayer);
    EXPECT_EQ(Frame(), (Heard{"head exit food", "food exit head"}));
}

TEST_F(TriggerContacts, DestroyedCollidersEndTheirContactsWhenFreedAndTellTheOtherSide) {
    GameObject& coin = CircleObject("coin", {3.5f, 1, 0});
    MoveHead({3.5f, 0, 0});
    Frame();
    // The food object goes at the end of this frame; head and coin hear of it then, while the food
    // still exists. The food's own components are being destroyed and hear nothing.
    Destroy(food);
    EXPECT_EQ(Frame(), (Heard{"head exit food", "coin exit food"}));
    EXPECT_EQ(Frame(), Heard{});
    // Only the coin's collider goes: its other components still hear the exit.
    Destroy(*coin.GetComponent<CircleCollider2D>());
    EXPECT_EQ(Frame(), (Heard{"head exit coin", "coin exit head"}));
    EXPECT_EQ(Frame(), Heard{});
}

TEST_F(TriggerContacts, CopiesGetTheirOwnShape) {
    MoveHead({3.5f, 0, 0});
    Frame();
    GameObject& copy = Instantiate(food);
    copy.SetName("copy");
    EXPECT_EQ(Frame(), (Heard{"head enter copy", "copy enter head", "food enter copy", "copy enter food"}));
    EXPECT_EQ(copy.GetComponent<CircleCollider2D>()->Radius(), 1.0f);
}

}  // namespace
}  // namespace engine::test
