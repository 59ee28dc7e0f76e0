// Entity payloads and logic: serial ids from -1 down, the pool reset, showing with a cleared
// rotation, an invalid payload, and the hide rule's order (parent entity, parent transform, plain).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/Entity.h"
#include "framework/core/EntityData.h"
#include "framework/core/EntityExtensionBase.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/appfw/reference/ReferencePool.h"
#include "tests/framework/core/CoreTestSupport.h"

namespace qk {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Tests entity data and entity logic without the real entity component. Data is built directly or
// taken from the ReferencePool, then handed to OnShow, which names and places the object and keeps
// the data. HideEntity later reads the parent id and parent transform from that kept data, so each
// hide case shows the entity first. The hide tests pass in a fake component that logs its calls,
// which makes their order visible.
class TestEntity : public engine::Behaviour<TestEntity, Entity> {};

// Entity data that shows what subclasses keep across the pool's reset.
class OrderedEntityData : public EntityData {
public:
    using EntityData::EntityData;
    // Writes fields that the pool's reset leaves alone, so the test can look for 12 and 30 in the
    // reused object.
    void SetInfoAndOrder(int info, int order) {
        mInfoId = info;
        m_order = order;
    }
    int InfoId() const { return mInfoId; }
    int Order() const { return m_order; }
};

// Exits 0 when the first entity ids of the process are -1, -2, -3, -4.
[[noreturn]] void DrawFirstSerialIds() {
    // Ids come from one counter for the whole process, not one per type: two records of type 3001
    // and one of type 4001 get -1, -2 and -3 in order of construction.
    const EntityData first(3001);
    const EntityData second(3001);
    const EntityData third(4001);
    // GenerateSerialId draws from the same counter as the constructor, hence -4.
    const bool ok = first.Id() == -1 && second.Id() == -2 && third.Id() == -3 && third.TypeId() == 4001 &&
                    EntityExtensionBase::GenerateSerialId(nullptr) == -4;
    // The exit code is the only result the parent test looks at.
    std::exit(ok ? 0 : 1);
}

TEST(EntitySerialIdDeathTest, FirstIdsOfTheRunAreMinusOneTwoThree) {
    // In a fresh process, so that no other test has drawn from the counter yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style runs the test binary anew for the child, so the counter starts afresh.
    // The empty pattern accepts any error output.
    EXPECT_EXIT(DrawFirstSerialIds(), ::testing::ExitedWithCode(0), "");
}

TEST(EntityData, ConstructionAndThePoolReset) {
    // Default construction draws no id and starts with the identity rotation, unlike a record the
    // pool has cleared.
    const EntityData plain;
    EXPECT_EQ(plain.Id(), 0);
    EXPECT_EQ(plain.Rotation(), Quaternion::Identity());

    engine::Scene scene;
    engine::Transform& parent = scene.CreateGameObject("UI").transform();
    auto* data = appfw::ReferencePool::Acquire<OrderedEntityData>();
    data->Fill(-7, 8001);
    data->SetInfoAndOrder(12, 30);
    data->SetPosition({1, 2, 3});
    data->SetRotation(Quaternion::Euler(0, 0, 90));
    data->SetParentTransform(&parent);
    data->SetParentEntityId(-2);
    data->Recycle();  // the pool clears it

    auto* reused = appfw::ReferencePool::Acquire<OrderedEntityData>();
    // Were this another object, the checks below would say nothing about the reset, so the test
    // stops here. After Recycle the old pointer serves only for this comparison.
    ASSERT_EQ(reused, data);
    EXPECT_EQ(reused->Id(), 0);
    EXPECT_EQ(reused->TypeId(), 0);
    EXPECT_EQ(reused->Position(), Vector3::Zero());
    EXPECT_EQ(reused->Rotation(), Quaternion(0, 0, 0, 0));  // all zero, not the identity
    EXPECT_EQ(reused->ParentTransform(), nullptr);
    EXPECT_EQ(reused->ParentEntityId(), 0);
    // The reset does not touch these two, so code that takes such a record from the pool must set
    // them itself or it inherits the last user's values.
    EXPECT_EQ(reused->InfoId(), 12);
    EXPECT_EQ(reused->Order(), 30);
    reused->Recycle();
}

class EntityShowTest : public ::testing::Test {
protected:
    engine::Scene m_Scene;
    // Must stay below m_Scene: members are initialised in order of declaration, and this one is
    // created in the scene.
    TestEntity& m_Entity = m_Scene.CreateGameObject("Snake").AddComponent<TestEntity>();
    test::LogRecorder m_Log;
};

TEST_F(EntityShowTest, ShowPlacesTheObjectAndTreatsAClearedRotationAsIdentity) {
    auto* data = appfw::ReferencePool::Acquire<EntityData>();
    // Clear comes before Fill because it also sets the id and the type to 0.
    data->Clear();  // a record fresh from the pool's reset
    data->Fill(-5, 3001);
    data->SetPosition({4, -2, 0});
    // Turned by 45 degrees first, so the identity found afterwards must have been written by
    // OnShow.
    m_Entity.transform().SetLocalRotation(Quaternion::Euler(0, 0, 45));
    m_Entity.OnShow(data);
    EXPECT_EQ(m_Entity.gameObject().Name(), "[Entity -5]");
    EXPECT_EQ(m_Entity.EntityId(), -5);
    EXPECT_EQ(m_Entity.GetEntityData(), data);
    EXPECT_EQ(m_Entity.transform().LocalPosition(), Vector3(4, -2, 0));
    EXPECT_EQ(m_Entity.transform().LocalRotation(), Quaternion::Identity());

    data->SetRotation(Quaternion::Euler(0, 0, 90));
    m_Entity.OnShow(data);
    // Compared as an angle with a small tolerance, since the rotation is computed in floating
    // point.
    EXPECT_LT(Quaternion::Angle(m_Entity.transform().LocalRotation(), Quaternion::Euler(0, 0, 90)), 1e-3f);
    data->Recycle();
}

TEST_F(EntityShowTest, InitFindsItsOwnClipAnimationAndTheFirstAnimatorBelowIt) {
    m_Entity.OnInit(nullptr);
    EXPECT_EQ(m_Entity.CachedAnimation(), nullptr);
    EXPECT_EQ(m_Entity.CachedAnimator(), nullptr);

    engine::GameObject& face = m_Scene.CreateGameObject("Face");
    face.transform().SetParent(&m_Entity.transform());
    face.SetActive(false);  // pooled entities are made inactive
    auto& animator = face.AddComponent<engine::Animator>();
    auto& clips = m_Entity.gameObject().AddComponent<skeleton::SkeletonAnimation>();
    // The second call has to search again and not keep the nulls from the first. The clip
    // animation sits on the entity's own object and the animator on an inactive child, so the
    // search below must include inactive objects.
    m_Entity.OnInit(nullptr);
    EXPECT_EQ(m_Entity.CachedAnimation(), &clips);
    EXPECT_EQ(m_Entity.CachedAnimator(), &animator);
}

TEST_F(EntityShowTest, ShowWithoutEntityDataKeepsNameAndPlace) {
    EntityData data(-1, 3001);
    m_Entity.OnShow(&data);
    m_Entity.OnShow(nullptr);
    EXPECT_TRUE(m_Log.Has(engine::LogType::Error, "Entity data is invalid."));
    // The failed show drops the earlier data, while the name from the first show stays.
    EXPECT_EQ(m_Entity.GetEntityData(), nullptr);
    EXPECT_EQ(m_Entity.gameObject().Name(), "[Entity -1]");
}

// The tests below call HideEntity only with a fake, so this is the check that the real component
// still fits the same template.
static_assert(HidingEntityComponent<appfw::EntityComponent>, "the hide rule runs on the framework's entity component");

// The entity component's side of a hide, as a call log.
struct FakeEntityComponent {
    // The fields are filled by position in the hide test (calls, loading, exists, own, group), so
    // their order matters.
    std::vector<std::string> calls;
    bool loading = false;
    bool exists = true;
    engine::Transform* own = nullptr;
    engine::Transform* group = nullptr;

    bool IsLoadingEntity(int) const { return loading; }
    bool HasEntity(int) const { return exists; }
    void HideEntity(int id) { calls.push_back("Hide " + std::to_string(id)); }
    void DetachEntity(int id) { calls.push_back("Detach " + std::to_string(id)); }
    engine::Transform* GetEntityTransform(int) const { return own; }
    engine::Transform* GetEntityGroupTransform(int) const { return group; }
};

TEST_F(EntityShowTest, HideDetachesFirstThenBringsBackFromForeignParents) {
    engine::Transform& form = m_Scene.CreateGameObject("BattleForm").transform();
    engine::Transform& groupRoot = m_Scene.CreateGameObject("Entity Group - UI").transform();
    m_Entity.transform().SetParent(&form);
    struct Case {
        const char* name;
        int parentId;
        bool parentTransform;
        bool loading;
        bool exists;
        std::vector<std::string> calls;
        bool movedBack;
    };
    // A parent id leads to detach and hide, and the parent transform is then ignored. With only a
    // foreign parent transform, the entity returns to its group's root if it exists and is not
    // loading. While it loads it is hidden without being moved, and an unknown entity gets no call
    // at all.
    const Case cases[] = {
        {"parent id wins over the transform", -2, true, false, true, {"Detach -9", "Hide -9"}, false},
        {"foreign parent", 0, true, false, true, {"Hide -9"}, true},
        {"foreign parent, still loading", 0, true, true, true, {"Hide -9"}, false},
        {"foreign parent, unknown entity", 0, true, false, false, {}, false},
        {"plain", 0, false, false, true, {"Hide -9"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have moved the entity to the group root, so each one starts again
        // under the form.
        m_Entity.transform().SetParent(&form);
        EntityData data(-9, 3001);
        data.SetParentEntityId(c.parentId);
        if (c.parentTransform) data.SetParentTransform(&form);
        m_Entity.OnShow(&data);
        FakeEntityComponent component{{}, c.loading, c.exists, &m_Entity.transform(), &groupRoot};
        EntityExtensionBase::HideEntity(component, m_Entity);
        EXPECT_EQ(component.calls, c.calls);
        // The fake's DetachEntity moves nothing, so in the detach case the entity is still under
        // the form.
        EXPECT_EQ(m_Entity.transform().Parent(), c.movedBack ? &groupRoot : &form);
    }
}

}  // namespace
}  // namespace qk
