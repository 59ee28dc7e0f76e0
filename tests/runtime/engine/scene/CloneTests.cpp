// Instantiate: a deep, independent copy whose references into the copied tree point at the copies,
// whose references outside it stay, and whose Awake sees the finished copy.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "SceneTestSupport.h"

namespace engine::test {
namespace {

// Holds state and references of every kind a game component keeps.
class Holder : public Behaviour<Holder> {
public:
    int counter = 0;
    Ref<Transform> inside;        // a transform in the same tree
    Ref<Holder> insideComponent;  // a component in the same tree
    Ref<GameObject> outside;      // something elsewhere in the scene
    std::vector<Ref<Transform>> both;  // one inside, one outside
    // Not listed in ReferenceFields, as it is plain state. On the original it stays false, because
    // Awake runs inside AddComponent while inside is still empty, so a true value on the copy can
    // only come from the copy's own Awake.
    bool awakeSawRemappedRef = false;
    // Remapped by Behaviour on every copy.
    static constexpr ReferenceFieldList ReferenceFields{
        ReferenceField{"inside", &Holder::inside}, ReferenceField{"insideComponent", &Holder::insideComponent},
        ReferenceField{"outside", &Holder::outside}, ReferenceField{"both", &Holder::both}};

protected:
    // The null test comes first because the original wakes without a reference. After that, the
    // two roots are compared: a reference still pointing into the original tree would lead to the
    // original's root, which is not part of the copy's.
    void Awake() override { awakeSawRemappedRef = inside && inside->Root().IsChildOf(transform().Root()); }
    void Update() override { ++counter; }
};

using Clone = SceneTest;

TEST_F(Clone, CopiesTheTreeAndRemapsInsideReferences) {
    GameObject& elsewhere = scene.CreateGameObject("Elsewhere");
    GameObject& root = scene.CreateGameObject("Snake");
    GameObject& head = scene.CreateGameObject("Head", &root.transform());
    GameObject& tail = scene.CreateGameObject("Tail", &root.transform());
    root.transform().SetLocalPosition({5, 0, 0});
    head.transform().SetLocalPosition({0, 1, 0});
    head.SetTag("SnakeHead");
    head.SetLayer(8);
    // The tail is switched off before its Holder is added, so the copy must carry over both the
    // inactive flag and a component that has not woken yet.
    tail.SetActive(false);
    auto& holder = root.AddComponent<Holder>();
    auto& tailHolder = tail.AddComponent<Holder>();
    holder.inside = head.transform();
    holder.insideComponent = tailHolder;
    holder.outside = elsewhere;
    // One list mixes both cases, so remapping has to be decided for each element and not for the
    // field as a whole.
    holder.both = {head.transform(), elsewhere.transform()};
    // Three updates give the counter a value that a freshly built component would not have.
    Frames(3);
    ASSERT_EQ(holder.counter, 3);

    GameObject& copy = Instantiate(root);
    auto* copyHolder = copy.GetComponent<Holder>();
    ASSERT_NE(copyHolder, nullptr);
    EXPECT_EQ(copy.Name(), "Snake(Clone)");
    EXPECT_EQ(copy.transform().Find("Head")->gameObject().Tag(), "SnakeHead");
    EXPECT_EQ(copy.transform().Find("Head")->gameObject().Layer(), 8);
    EXPECT_FALSE(copy.transform().Find("Tail")->gameObject().ActiveSelf());
    EXPECT_EQ(copyHolder->counter, 3);  // state copied
    // Compared by address with the copy's own child, since the original Head has the same name and
    // would pass a check by name.
    EXPECT_EQ(copyHolder->inside.Get(), copy.transform().Find("Head"));
    EXPECT_EQ(copyHolder->insideComponent.Get(), copy.transform().Find("Tail")->gameObject().GetComponent<Holder>());
    EXPECT_EQ(copyHolder->outside.Get(), &elsewhere);
    EXPECT_THAT(copyHolder->both, testing::ElementsAre(Ref<Transform>(copy.transform().Find("Head")),
                                                       Ref<Transform>(elsewhere.transform())));
    EXPECT_TRUE(copyHolder->awakeSawRemappedRef);
    EXPECT_EQ(copy.transform().Position(), (Vector3{5, 0, 0}));

    // Independent: changing one side leaves the other alone, and destroying the original keeps the copy.
    copy.transform().Find("Head")->SetLocalPosition({0, 9, 0});
    EXPECT_EQ(head.transform().LocalPosition(), (Vector3{0, 1, 0}));
    // Both counters go from 3 to 4: the copy counts on from the copied value and is updated in its
    // own right.
    Frames(1);
    EXPECT_EQ(holder.counter, 4);
    EXPECT_EQ(copyHolder->counter, 4);
    // Taken before the destroy so that validity can be asked afterwards without touching a pointer
    // that might dangle.
    const Ref<Holder> copyRef = copyHolder;
    Destroy(root);
    // Destroy is carried out at the end of this frame, and the copy also gets its update in it,
    // which makes 5.
    Frames(1);
    ASSERT_TRUE(copyRef.IsValid());
    EXPECT_EQ(copyRef->counter, 5);
    EXPECT_TRUE(copyRef->inside.IsValid());
}

TEST_F(Clone, UnderAParentKeepsLocalValuesWithoutOneKeepsWorldPose) {
    GameObject& holderObject = scene.CreateGameObject("Pool");
    holderObject.transform().SetLocalPosition({100, 0, 0});
    GameObject& parent = scene.CreateGameObject("Parent");
    parent.transform().SetLocalPosition({0, 10, 0});
    parent.transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
    GameObject& original = scene.CreateGameObject("Item", &parent.transform());
    // Turned a quarter by the parent, local (1, 0, 0) points along +y, so the item's world
    // position is (0, 10 + 1, 0).
    original.transform().SetLocalPosition({1, 0, 0});

    // With a parent given, the local position is taken over unchanged, so the copy lands at x =
    // 101 in the world rather than where the original stands.
    GameObject& underPool = Instantiate(original, &holderObject.transform());
    EXPECT_EQ(underPool.transform().Parent(), &holderObject.transform());
    EXPECT_EQ(underPool.transform().LocalPosition(), (Vector3{1, 0, 0}));

    // With no parent, the world pose is turned into the copy's own values: position (0, 11, 0) and
    // the 90 degrees that the original had from its parent.
    GameObject& atRoot = Instantiate(original);
    EXPECT_EQ(atRoot.transform().Parent(), nullptr);
    const Vector3 p = atRoot.transform().Position();
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p.y, 11.0f, 1e-4f);
    EXPECT_NEAR(atRoot.transform().EulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(Clone, ComponentOverloadReturnsTheCopiedComponentAndCopiesWakeInOrder) {
    GameObject& root = scene.CreateGameObject("Root");
    GameObject& child = scene.CreateGameObject("Child", &root.transform());
    root.AddComponent<LoggingComponent>(log, "R");
    auto& childLogger = child.AddComponent<LoggingComponent>(log, "C");
    // The copy keeps the label C, so calls logged by the original have to be removed or they could
    // not be told apart.
    log.clear();
    // The whole object is copied although a component is passed, and the result is that
    // component's counterpart on the new object.
    LoggingComponent& copy = Instantiate(childLogger, &root.transform());
    EXPECT_NE(&copy, &childLogger);
    EXPECT_EQ(copy.gameObject().Name(), "Child(Clone)");
    EXPECT_EQ(root.transform().ChildCount(), 2);
    EXPECT_THAT(log, ::testing::ElementsAre("C.Awake", "C.OnEnable"));
}

}  // namespace
}  // namespace engine::test
