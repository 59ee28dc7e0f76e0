// The entity component: shows from an asynchronous load and from a loaded template, reuse of the same
// pooled object, a hide during the load, refused shows, and attached entities hidden with their parent.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/appfw/entity/ShowEntityEvents.h"
#include "runtime/appfw/reference/ReferencePool.h"
#include "runtime/engine/render/SpriteRenderer.h"
#include "tests/runtime/appfw/LogCapture.h"
#include "tests/runtime/appfw/TemplateTestWorld.h"

namespace appfw {
namespace {

constexpr const char* kCoin = "Assets/GameMain/QKResources/Entity/Coin.template";
constexpr const char* kSnake = "Assets/GameMain/QKResources/Entity/Snake.template";

// The show payload: a pooled record whose tag names the entity in the call log.
class TestPayload final : public IReference {
public:
    static TestPayload* Create(int tag) {
        auto* payload = ReferencePool::Acquire<TestPayload>();
        payload->Tag = tag;
        return payload;
    }
    void Clear() override { Tag = 0; }
    int Tag = 0;
};

std::vector<std::string>& CallLog() {
    static std::vector<std::string> log;
    return log;
}
// Run after the update of the entity of that tag has been logged, when set.
std::function<void(int tag)>& UpdateHook() {
    static std::function<void(int)> hook;
    return hook;
}

// Tags whose entities answer that they take no updates.
std::vector<int>& IdleTags() {
    static std::vector<int> tags;
    return tags;
}

// Logs every life-cycle call as "<call> <tag of the show payload>".
class RecordingEntity : public engine::Behaviour<RecordingEntity, EntityLogic> {
public:
    void OnInit(IReference* userData) override {
        m_Tag = TagOf(userData);
        Record("Init");
    }
    void OnShow(IReference* userData) override {
        EntityLogic::OnShow(userData);
        m_Tag = TagOf(userData);
        Record("Show");
    }
    void OnHide(bool isShutdown, IReference* userData) override {
        EntityLogic::OnHide(isShutdown, userData);
        Record(isShutdown ? "Hide(shutdown)" : "Hide");
    }
    void OnRecycle() override { Record("Recycle"); }
    void OnReserve() override { Record("Reserve"); }
    void OnAttached(EntityLogic& child, engine::Transform& parentTransform, IReference* userData) override {
        Record("Attached " + parentTransform.gameObject().Name());
    }
    void OnAttachTo(EntityLogic& parent, engine::Transform& parentTransform, IReference* userData) override {
        EntityLogic::OnAttachTo(parent, parentTransform, userData);
        Record("AttachTo");
    }
    void OnDetached(EntityLogic& child, IReference* userData) override { Record("Detached"); }
    void OnDetachFrom(EntityLogic& parent, IReference* userData) override {
        EntityLogic::OnDetachFrom(parent, userData);
        Record("DetachFrom");
    }
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override {
        Record("Update");
        if (UpdateHook()) UpdateHook()(m_Tag);
    }
    bool TakesUpdates() const override {
        return std::find(IdleTags().begin(), IdleTags().end(), m_Tag) == IdleTags().end();
    }

private:
    static int TagOf(IReference* userData) {
        const auto* payload = dynamic_cast<TestPayload*>(userData);
        return payload ? payload->Tag : 0;
    }
    void Record(const std::string& call) const { CallLog().push_back(call + " " + std::to_string(m_Tag)); }
    int m_Tag = 0;
};

class EntityComponentTest : public ::testing::Test, protected testing::TemplateTestWorld {
protected:
    EntityComponentTest() {
        CallLog().clear();
        AddTemplate(kCoin);
        AddTemplate(kSnake);
        m_Entities.AddEntityGroup("Effect", 60.0f, 16, 60.0f, 0);
        m_Events.Subscribe(ShowEntitySuccessEventArgs::EventId, [this](EventSender, const GameEventArgs& e) {
            m_Shown.push_back(static_cast<const ShowEntitySuccessEventArgs&>(e).EntityId);
        });
        m_Events.Subscribe(ShowEntityFailureEventArgs::EventId, [this](EventSender, const GameEventArgs& e) {
            const auto& failure = static_cast<const ShowEntityFailureEventArgs&>(e);
            m_Failed.push_back(std::to_string(failure.EntityId) + ": " + failure.ErrorMessage);
        });
    }

    ~EntityComponentTest() override {
        UpdateHook() = nullptr;
        IdleTags().clear();
    }

    void Show(int id, const char* asset, const char* group = "Effect") {
        m_Entities.ShowEntity<RecordingEntity>(id, asset, group, 0, TestPayload::Create(id));
    }
    engine::Transform* GroupObject() const { return m_Entities.GetEntityGroup("Effect")->Helper(); }
    std::vector<std::string> TakeLog() { return std::exchange(CallLog(), {}); }

    engine::GameObject& m_InstanceRoot = m_Scene.CreateGameObject("Entity Instances");
    EntityComponent m_Entities{m_Events, m_ObjectPools, *m_Resources, m_Registry, m_InstanceRoot.transform()};
    std::vector<int> m_Shown;
    std::vector<std::string> m_Failed;
};

TEST_F(EntityComponentTest, ShowHideAndReuseOfTheSameObject) {
    const struct {
        const char* name;
        bool preloaded;
    } cases[] = {{"asynchronous load", false}, {"template already loaded", true}};
    m_Entities.Shutdown();  // each case gets a fresh component
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EntityComponent entities(m_Events, m_ObjectPools, *m_Resources, m_Registry, m_InstanceRoot.transform());
        entities.AddEntityGroup("Effect", 60.0f, 16, 60.0f, 0);
        m_Assets->UnloadAll();
        if (c.preloaded) Preload(kCoin);
        m_Events.Update();
        TakeLog();
        m_Shown.clear();

        TestPayload* payload = TestPayload::Create(1);
        entities.ShowEntity<RecordingEntity>(1, kCoin, "Effect", 0, payload);
        EXPECT_EQ(entities.IsLoadingEntity(1), !c.preloaded);
        EXPECT_EQ(entities.HasEntity(1), c.preloaded);
        ASSERT_TRUE(PumpLoads());
        EntityLogic* shown = entities.GetEntity(1);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Init 1", "Show 1"}));
        EXPECT_EQ(shown->EntityAssetName(), kCoin);
        EXPECT_EQ(shown->transform().Parent(), entities.GetEntityGroupTransform(1));
        EXPECT_TRUE(shown->gameObject().ActiveInHierarchy());
        EXPECT_EQ(entities.GetEntities(kCoin), std::vector<EntityLogic*>{shown});
        m_Events.Update();
        EXPECT_EQ(m_Shown, std::vector<int>{1});

        entities.Update(0.5f, 0.5f);
        ASSERT_TRUE(entities.HideEntity(1));
        EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Update 1", "Hide 1", "Recycle 1"}));
        EXPECT_FALSE(entities.HasEntity(1));
        EXPECT_EQ(entities.GetEntity(1), nullptr);
        EXPECT_FALSE(shown->gameObject().ActiveSelf());
        EXPECT_EQ(shown->transform().Parent(), entities.GetEntityGroup("Effect")->Helper());
        EXPECT_FALSE(ReferencePool::IsInUse(payload));  // the payload went back to the pool

        // The idle instance comes back at once, with the same logic object, which is not initialised again.
        entities.ShowEntity<RecordingEntity>(2, kCoin, "Effect", 0, TestPayload::Create(2));
        EXPECT_EQ(entities.GetEntity(2), shown);
        EXPECT_TRUE(shown->gameObject().ActiveSelf());
        EXPECT_EQ(TakeLog(), std::vector<std::string>{"Show 2"});
        entities.ShowEntity<RecordingEntity>(3, kCoin, "Effect", 0, TestPayload::Create(3));
        ASSERT_TRUE(PumpLoads());
        ASSERT_NE(entities.GetEntity(3), nullptr);
        EXPECT_NE(entities.GetEntity(3), shown);  // the one idle instance is taken: a new one is made
    }
}

TEST_F(EntityComponentTest, HideWhileLoadingCancelsTheShow) {
    TestPayload* payload = TestPayload::Create(1);
    m_Entities.ShowEntity<RecordingEntity>(1, kCoin, "Effect", 0, payload);
    ASSERT_TRUE(m_Entities.IsLoadingEntity(1));
    EXPECT_EQ(m_Entities.GetEntityGroupTransform(1), GroupObject());
    EXPECT_TRUE(m_Entities.HideEntity(1));
    EXPECT_FALSE(m_Entities.IsLoadingEntity(1));
    EXPECT_FALSE(ReferencePool::IsInUse(payload));

    ASSERT_TRUE(PumpLoads());
    m_Events.Update();
    EXPECT_FALSE(m_Entities.HasEntity(1));
    EXPECT_TRUE(m_Shown.empty());
    EXPECT_TRUE(CallLog().empty());

    // The id is free again, and the late completion of the first load does not disturb the second show.
    Show(1, kCoin);
    m_Events.Update();
    EXPECT_EQ(m_Shown, std::vector<int>{1});
}

TEST_F(EntityComponentTest, RefusedAndFailedShowsReportFailure) {
    TestPayload* shownPayload = TestPayload::Create(1);
    m_Entities.ShowEntity<RecordingEntity>(1, kCoin, "Effect", 0, shownPayload);
    ASSERT_TRUE(PumpLoads());
    const struct {
        const char* name;
        int id;
        const char* asset;
        const char* group;
        std::string error;
    } cases[] = {
        {"duplicate id", 1, kSnake, "Effect", "1: Entity id '1' is already exist."},
        {"unknown group", 2, kCoin, "Nowhere", "2: Entity group 'Nowhere' is not exist."},
        {"missing template", 3, "Assets/GameMain/QKResources/Entity/Missing.template", "Effect",
         "3: Load entity failure, asset name 'Assets/GameMain/QKResources/Entity/Missing.template', error message "
         "'missing asset 'Assets/GameMain/QKResources/Entity/Missing.template''."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_Failed.clear();
        TestPayload* payload = TestPayload::Create(c.id);
        m_Entities.ShowEntity<RecordingEntity>(c.id, c.asset, c.group, 0, payload);
        ASSERT_TRUE(PumpLoads());
        m_Events.Update();
        EXPECT_EQ(m_Failed, std::vector<std::string>{c.error});
        EXPECT_FALSE(ReferencePool::IsInUse(payload));
        EXPECT_FALSE(m_Entities.IsLoadingEntity(c.id));
    }
    // A refused second show of the same record leaves it with the entity that shows it.
    m_Entities.ShowEntity<RecordingEntity>(1, kCoin, "Effect", 0, shownPayload);
    m_Events.Update();
    EXPECT_TRUE(ReferencePool::IsInUse(shownPayload));
    EXPECT_EQ(m_Entities.GetEntity(1)->EntityAssetName(), kCoin);  // the first show is untouched
    EXPECT_FALSE(m_Entities.HideEntity(42));
    EXPECT_FALSE(m_Log.Errors().empty());
}

TEST_F(EntityComponentTest, AttachedEntitiesFollowTheirParentAndHideWithIt) {
    Preload(kSnake);
    Preload(kCoin);
    Show(1, kSnake);
    Show(2, kCoin);
    Show(3, kCoin);
    EntityLogic& parent = *m_Entities.GetEntity(1);
    EntityLogic& child = *m_Entities.GetEntity(2);
    EntityLogic& grandchild = *m_Entities.GetEntity(3);
    TakeLog();

    ASSERT_TRUE(m_Entities.AttachEntity(2, 1, "Socket"));
    ASSERT_TRUE(m_Entities.AttachEntity(3, 2));
    EXPECT_EQ(TakeLog(),
              (std::vector<std::string>{"Attached Socket 1", "AttachTo 2", "Attached Coin(Clone) 2", "AttachTo 3"}));
    EXPECT_EQ(child.transform().Parent(), parent.transform().Find("Socket"));
    EXPECT_EQ(grandchild.transform().Parent(), &child.transform());
    EXPECT_EQ(m_Entities.GetParentEntity(2), &parent);
    EXPECT_EQ(m_Entities.GetChildEntities(1), std::vector<EntityLogic*>{&child});
    EXPECT_FALSE(m_Entities.AttachEntity(1, 1));

    // Detaching brings the child back under the group's object; it can be attached again.
    ASSERT_TRUE(m_Entities.DetachEntity(2));
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Detached 1", "DetachFrom 2"}));
    EXPECT_EQ(child.transform().Parent(), GroupObject());
    EXPECT_EQ(m_Entities.GetParentEntity(2), nullptr);
    ASSERT_TRUE(m_Entities.AttachEntity(2, 1, "Socket"));
    TakeLog();

    // Hiding the parent hides the whole tree, deepest first, and parks every object in the pool.
    ASSERT_TRUE(m_Entities.HideEntity(1));
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Detached 2", "DetachFrom 3", "Hide 3", "Recycle 3", "Detached 1",
                                                   "DetachFrom 2", "Hide 2", "Recycle 2", "Hide 1", "Recycle 1"}));
    EXPECT_EQ(m_Entities.EntityCount(), 0);
    for (const EntityLogic* logic : {&parent, &child, &grandchild}) {
        EXPECT_EQ(logic->transform().Parent(), GroupObject());
        EXPECT_FALSE(logic->gameObject().ActiveSelf());
    }

    // New shows reuse the hidden entities' records: nothing of the old tree stays with them.
    Show(4, kCoin);
    Show(5, kSnake);
    EXPECT_EQ(m_Entities.GetParentEntity(4), nullptr);
    EXPECT_TRUE(m_Entities.GetChildEntities(5).empty());
    EXPECT_TRUE(m_Entities.GetChildEntities(4).empty());
    ASSERT_TRUE(m_Entities.AttachEntity(4, 5));
    EXPECT_EQ(m_Entities.GetChildEntities(5), std::vector<EntityLogic*>{m_Entities.GetEntity(4)});
}

TEST_F(EntityComponentTest, ReservedInstancesAreShownAtOnceAndOutliveReleases) {
    EntityGroup& group = *m_Entities.GetEntityGroup("Effect");
    ObjectPool<TemplateInstanceObject>& pool =
        *m_ObjectPools.GetObjectPool<TemplateInstanceObject>("Entity Instance Pool (Effect)");
    ASSERT_TRUE(m_Entities.ReserveEntities<RecordingEntity>(kCoin, "Effect", 3));  // loads the template first
    EXPECT_EQ(pool.Count(), 0);
    ASSERT_TRUE(PumpLoads());
    EXPECT_EQ(pool.Count(), 3);
    EXPECT_EQ(TakeLog(), std::vector<std::string>(3, "Reserve 0")) << "each reserved logic makes its room once";
    EXPECT_TRUE(m_Entities.ReserveEntities<RecordingEntity>(kCoin, "Effect", 3));  // nothing is missing
    EXPECT_EQ(pool.Count(), 3);
    EXPECT_TRUE(TakeLog().empty());
    {
        testing::LogCapture log;
        EXPECT_FALSE(m_Entities.ReserveEntities<RecordingEntity>(kCoin, "Nowhere", 3));
    }

    // An unreserved idle instance of another asset is still released as the group's settings say.
    Preload(kSnake);
    Show(9, kSnake);
    m_Entities.HideEntity(9);
    group.SetInstanceExpireTime(0.0f);
    group.SetInstanceCapacity(0);
    EXPECT_EQ(pool.Count(), 3);

    // The reserve is shown without a load or a new object; its logic is initialised at its first show.
    TakeLog();
    Show(1, kCoin);
    EXPECT_TRUE(m_Entities.HasEntity(1));
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Init 1", "Show 1"}));
    EXPECT_EQ(m_Entities.GetEntity(1)->EntityAssetName(), kCoin);
    EXPECT_EQ(pool.Count(), 3);
    m_Entities.HideEntity(1);
    pool.Release();
    EXPECT_EQ(pool.Count(), 3);

    // Reserved objects destroyed from outside are dropped by the next show, which makes a new one.
    engine::Transform& parked = *GroupObject();
    for (int i = 0; i < parked.ChildCount(); ++i) engine::Destroy(parked.GetChild(i).gameObject());
    m_Scene.RunEndOfFrame();
    Show(2, kCoin);
    ASSERT_TRUE(m_Entities.HasEntity(2));
    EXPECT_EQ(pool.Count(), 1);
}

TEST_F(EntityComponentTest, ReservedRenderersHaveRoomForTheirSpriteNames) {
    constexpr const char* kFood = "Assets/GameMain/QKResources/Entity/Food.template";
    m_Registry.Register<engine::SpriteRenderer>("SpriteRenderer");
    AddTemplate(kFood, "SpriteRenderer");
    Preload(kFood);
    ASSERT_TRUE(m_Entities.ReserveEntities<RecordingEntity>(kFood, "Effect", 1));
    std::vector<engine::SpriteRenderer*> renderers;
    GroupObject()->gameObject().GetComponentsInChildren<engine::SpriteRenderer>(true, renderers);
    ASSERT_EQ(renderers.size(), 1u);
    EXPECT_GE(renderers[0]->GetSprite().name.capacity(), 64u) << "a long sprite name is copied in without allocating";
}

TEST_F(EntityComponentTest, AnUpdatePassSkipsEntitiesHiddenInItAndThoseShownInIt) {
    Preload(kCoin);
    for (int id = 1; id <= 3; ++id) Show(id, kCoin);
    // The first entity's update hides the second, and a new show takes the hidden one's instance (and
    // the entry it left) at once: neither is updated in that pass.
    bool once = true;
    UpdateHook() = [&](int tag) {
        if (tag != 1 || !std::exchange(once, false)) return;
        ASSERT_TRUE(m_Entities.HideEntity(2));
        Show(4, kCoin);
    };
    TakeLog();
    m_Entities.Update(0.1f, 0.1f);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Update 1", "Hide 2", "Recycle 2", "Show 4", "Update 3"}));
    m_Entities.Update(0.1f, 0.1f);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Update 1", "Update 3", "Update 4"}));
}

TEST_F(EntityComponentTest, AnEntityThatTakesNoUpdatesIsPassedOverUntilAShowSaysOtherwise) {
    Preload(kCoin);
    IdleTags() = {2};
    for (int id = 1; id <= 3; ++id) Show(id, kCoin);
    TakeLog();
    m_Entities.Update(0.1f, 0.1f);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Update 1", "Update 3"}));
    // The answer belongs to one show: the instance shown again under a tag that updates is updated, and
    // one that now answers no is passed over.
    ASSERT_TRUE(m_Entities.HideEntity(2));
    IdleTags() = {3};
    Show(2, kCoin);
    ASSERT_TRUE(m_Entities.HideEntity(3));
    Show(3, kCoin);
    TakeLog();
    m_Entities.Update(0.1f, 0.1f);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Update 1", "Update 2"}));
}

TEST_F(EntityComponentTest, ShutdownHidesEverythingWithTheShutdownFlag) {
    Preload(kCoin);
    Show(1, kCoin);
    Show(2, kSnake);  // still loading
    TakeLog();
    m_Entities.Shutdown();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Hide(shutdown) 1", "Recycle 1"}));
    EXPECT_FALSE(m_Entities.IsLoadingEntity(2));
    EXPECT_EQ(m_Entities.EntityCount(), 0);
}

}  // namespace
}  // namespace appfw
