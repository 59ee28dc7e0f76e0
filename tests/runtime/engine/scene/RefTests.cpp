// Checked references: they read empty once their target is freed (component destroyed, object
// destroyed, an ancestor destroyed), never earlier, and never come back to life through slot reuse;
// the count of frees moves at the same moment.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "SceneTestSupport.h"
#include "runtime/engine/scene/ObjectFrees.h"

namespace engine::test {
namespace {

class Marker : public Behaviour<Marker> {};

struct Tree {
    GameObject* parent;
    GameObject* child;
    Marker* parentMarker;
    Marker* childMarker;
};

struct RefCase {
    const char* name;
    void (*destroy)(Tree&);
    // Which references must be empty after the frame: parent object, parent transform, parent
    // component, child object, child component.
    bool emptyAfter[5];
};

const RefCase kCases[] = {
    {"child component", [](Tree& t) { Destroy(t.childMarker); }, {false, false, false, false, true}},
    {"child object", [](Tree& t) { Destroy(t.child); }, {false, false, false, true, true}},
    {"parent object", [](Tree& t) { Destroy(t.parent); }, {true, true, true, true, true}},
    {"parent component", [](Tree& t) { Destroy(t.parentMarker); }, {false, false, true, false, false}},
    {"child, then its parent", [](Tree& t) { Destroy(t.child); Destroy(t.parent); }, {true, true, true, true, true}},
};

using RefTest = SceneTest;

TEST_F(RefTest, EmptyOnceTheTargetIsFreed) {
    for (const RefCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Tree t;
        t.parent = &scene.CreateGameObject("Parent");
        t.child = &scene.CreateGameObject("Child", &t.parent->transform());
        t.parentMarker = &t.parent->AddComponent<Marker>();
        t.childMarker = &t.child->AddComponent<Marker>();
        const Ref<GameObject> parent = t.parent;
        const Ref<Transform> parentTransform = t.parent->transform();
        const Ref<Marker> parentMarker = t.parentMarker;
        const Ref<GameObject> child = t.child;
        const Ref<Component> childMarker = Ref<Marker>(t.childMarker);  // as its base type

        const std::uint64_t freedBefore = ObjectsFreedSoFar();
        c.destroy(t);
        // Still there until the end of the frame, like the engine's own objects.
        EXPECT_TRUE(parent.IsValid() && parentTransform.IsValid() && parentMarker.IsValid() && child.IsValid() &&
                    childMarker.IsValid());
        EXPECT_EQ(ObjectsFreedSoFar(), freedBefore) << "plain pointers taken with the ids are still good";
        Frames(1);
        EXPECT_GT(ObjectsFreedSoFar(), freedBefore);
        const bool empty[5] = {!parent, !parentTransform, !parentMarker, !child, !childMarker};
        for (int i = 0; i < 5; ++i) EXPECT_EQ(empty[i], c.emptyAfter[i]) << "reference " << i;
        if (parentMarker) {
            EXPECT_EQ(parentMarker.Get(), t.parentMarker);
        }
        if (parent) Destroy(parent.Get());
        Frames(1);
    }
}

TEST_F(RefTest, ReusedSlotsDoNotRevive) {
    GameObject& first = scene.CreateGameObject("First");
    const Ref<GameObject> stale = first;
    Destroy(first);
    Frames(1);
    GameObject& second = scene.CreateGameObject("Second");  // likely takes the freed slot
    EXPECT_FALSE(stale.IsValid());
    EXPECT_NE(stale.Id(), second.Id());
    EXPECT_EQ(Ref<GameObject>().Get(), nullptr);
    EXPECT_EQ(Object::Find(0), nullptr);
}

TEST_F(RefTest, ResolveWhileTheSlotTableGrowsAndEmptyOnceFreed) {
    GameObject& first = scene.CreateGameObject("First");
    const Ref<GameObject> kept = first;
    // Enough new slots for the table's storage to move several times under the lookups.
    constexpr int Count = 20000;
    auto many = std::make_unique<Object[]>(Count);
    EXPECT_EQ(kept.Get(), &first);
    EXPECT_EQ(Object::Find(many[0].Id()), &many[0]);
    const ObjectId last = many[Count - 1].Id();
    EXPECT_EQ(Object::Find(last), &many[Count - 1]);
    EXPECT_EQ(Object::Find(ObjectId(1) << 32 | 0xFFFFFFF0u), nullptr) << "a slot past the table";
    many.reset();
    EXPECT_EQ(Object::Find(last), nullptr);
    EXPECT_EQ(kept.Get(), &first);
}

}  // namespace
}  // namespace engine::test
