// Life-cycle order of components, compared as call logs: creation, activation, enabling, objects
// created and destroyed in the middle of an update pass, application notices, the frame's stages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "SceneTestSupport.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs a callback from its Update (and logs like LoggingComponent).
class Scripted : public Behaviour<Scripted, LoggingComponent> {
public:
    // The log and the label go on through Behaviour to LoggingComponent; only the callback is kept
    // here.
    Scripted(CallLog& log, std::string label, std::function<void(Scripted&)> onUpdate)
        : Behaviour(log, std::move(label)), m_OnUpdate(std::move(onUpdate)) {}

protected:
    void Update() override {
        // The base logs first, so whatever the callback causes appears in the log after this
        // component's own Update entry.
        LoggingComponent::Update();
        // An empty std::function would throw when called, so a component without a callback only
        // logs.
        if (m_OnUpdate) m_OnUpdate(*this);
    }

private:
    std::function<void(Scripted&)> m_OnUpdate;
};

class NoUpdates : public Behaviour<NoUpdates> {};
// Overrides LateUpdate alone, so it must not be counted among the components that take Update.
class LateOnly : public Behaviour<LateOnly> {
protected:
    void LateUpdate() override {}
};

using Lifecycle = SceneTest;

TEST_F(Lifecycle, FullLifeOfAComponentOnAnActiveObject) {
    GameObject& object = scene.CreateGameObject("A");
    object.AddComponent<LoggingComponent>(log, "A");
    EXPECT_THAT(log, ElementsAre("A.Awake", "A.OnEnable"));
    log.clear();
    // Two frames show that Start runs once, ahead of the first Update, and is not repeated.
    Frames(2);
    EXPECT_THAT(log, ElementsAre("A.Start", "A.Update", "A.LateUpdate", "A.Update", "A.LateUpdate"));
    log.clear();
    Destroy(object);
    EXPECT_THAT(log, IsEmpty());  // deferred to the end of the frame
    // The object was marked before the frame began, so it gets no further Update or LateUpdate,
    // only its closing calls.
    Frames(1);
    EXPECT_THAT(log, ElementsAre("A.OnDisable", "A.OnDestroy"));
}

TEST_F(Lifecycle, AwakeWaitsForActivationAndStartWaitsForEnabling) {
    GameObject& object = scene.CreateGameObject("A");
    object.SetActive(false);
    auto& component = object.AddComponent<LoggingComponent>(log, "A");
    // Disabled while the object is still inactive, so both conditions are unmet and can be lifted
    // one at a time.
    component.SetEnabled(false);
    Frames(1);
    EXPECT_THAT(log, IsEmpty());

    object.SetActive(true);  // Awake even though disabled; no OnEnable
    Frames(1);
    EXPECT_THAT(log, ElementsAre("A.Awake"));
    log.clear();

    component.SetEnabled(true);
    Frames(1);
    EXPECT_THAT(log, ElementsAre("A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"));
    log.clear();

    object.SetActive(false);
    // Both calls take effect at once, so switching off and on between two frames still logs the
    // OnDisable and OnEnable pair.
    object.SetActive(true);  // no second Awake or Start
    Frames(1);
    EXPECT_THAT(log, ElementsAre("A.OnDisable", "A.OnEnable", "A.Update", "A.LateUpdate"));
}

TEST_F(Lifecycle, ActivationReachesTheWholeSubtreeParentsFirst) {
    GameObject& root = scene.CreateGameObject("Root");
    GameObject& child = scene.CreateGameObject("Child", &root.transform());
    GameObject& grandchild = scene.CreateGameObject("Grandchild", &child.transform());
    // Switched off before the components are added, so none of them wakes until the root comes
    // back.
    root.SetActive(false);
    root.AddComponent<LoggingComponent>(log, "Root");
    child.AddComponent<LoggingComponent>(log, "Child");
    grandchild.AddComponent<LoggingComponent>(log, "Grandchild");
    grandchild.SetActive(false);  // stays inactive when its ancestors come back

    root.SetActive(true);
    EXPECT_THAT(log, ElementsAre("Root.Awake", "Root.OnEnable", "Child.Awake", "Child.OnEnable"));
    EXPECT_TRUE(child.ActiveInHierarchy());
    EXPECT_FALSE(grandchild.ActiveInHierarchy());
    log.clear();

    // Its ancestors are active now, so the grandchild wakes during this very call, after the
    // others have long been enabled.
    grandchild.SetActive(true);
    root.SetActive(false);
    EXPECT_THAT(log, ElementsAre("Grandchild.Awake", "Grandchild.OnEnable", "Root.OnDisable", "Child.OnDisable",
                                 "Grandchild.OnDisable"));
    // Switching off an ancestor leaves the object's own flag alone; only the state in the
    // hierarchy changes.
    EXPECT_TRUE(grandchild.ActiveSelf());
    EXPECT_FALSE(grandchild.ActiveInHierarchy());
}

TEST_F(Lifecycle, ObjectsCreatedDuringUpdateStartOnTheNextFrame) {
    GameObject& spawner = scene.CreateGameObject("Spawner");
    bool spawned = false;
    spawner.AddComponent<Scripted>(log, "S", [&](Scripted& self) {
        // The callback runs each frame, and without this guard the second frame would create
        // another object and add its calls to the log.
        if (spawned) return;
        spawned = true;
        self.gameObject().GetScene().CreateGameObject("New").AddComponent<LoggingComponent>(log, "N");
    });
    Frames(1);
    // Awake and OnEnable at once, inside the pass; no Update or LateUpdate before Start.
    EXPECT_THAT(log, ElementsAre("S.Awake", "S.OnEnable", "S.Start", "S.Update", "N.Awake", "N.OnEnable",
                                 "S.LateUpdate"));
    log.clear();
    Frames(1);
    // N.Start comes before S.Update although S is older: waiting Starts are run before the Update
    // pass begins.
    EXPECT_THAT(log, ElementsAre("N.Start", "S.Update", "N.Update", "S.LateUpdate", "N.LateUpdate"));
}

TEST_F(Lifecycle, ObjectsDestroyedDuringUpdateStopAtOnceAndGoAtTheEndOfTheFrame) {
    GameObject& killer = scene.CreateGameObject("Killer");
    GameObject& victim = scene.CreateGameObject("Victim");
    GameObject& victimChild = scene.CreateGameObject("VictimChild", &victim.transform());
    int frame = 0;
    killer.AddComponent<Scripted>(log, "K", [&](Scripted&) {
        // The first frame is used up by the Starts, whose entries are cleared, so the destroy
        // falls in a frame with nothing but the regular passes. The killer's component was added
        // first and so updates before the victim's.
        if (++frame == 2) Destroy(victim);
    });
    victim.AddComponent<LoggingComponent>(log, "V");
    victimChild.AddComponent<LoggingComponent>(log, "C");
    const Ref<GameObject> victimRef = victim;
    const Ref<GameObject> childRef = victimChild;
    Frames(1);
    log.clear();

    std::vector<std::string> seenAtEndOfFrame;
    // Takes a copy of the log at the EndOfFrame stage. It holds neither OnDisable nor OnDestroy,
    // which places the actual destruction after that stage's subscribers.
    loop.Stage(FrameStage::EndOfFrame).Subscribe([&] { seenAtEndOfFrame = log; });
    Frames(1);
    // Later in the same pass, the victim gets no Update; OnDisable/OnDestroy come after everything else.
    EXPECT_THAT(log, ElementsAre("K.Update", "K.LateUpdate", "V.OnDisable", "C.OnDisable", "V.OnDestroy",
                                 "C.OnDestroy"));
    EXPECT_THAT(seenAtEndOfFrame, ElementsAre("K.Update", "K.LateUpdate"));
    EXPECT_FALSE(victimRef.IsValid());
    EXPECT_FALSE(childRef.IsValid());
    EXPECT_EQ(scene.RootCount(), 1);
}

// Moves its object's first child to the scene root when destroyed, as a pool saving a part would.
class ChildRescuer : public Behaviour<ChildRescuer> {
protected:
    // The child must still be attached when this runs, and there has to be at least one, because
    // the first is taken without asking for the count.
    void OnDestroy() override { transform().GetChild(0).SetParent(nullptr); }
};

// Several destroys queued in one frame are carried out in the order they were asked for, and each
// tree is disabled as a whole before its OnDestroy calls.
TEST_F(Lifecycle, ManyDestroysInOneFrameRunEachOnDestroyOnceAndKeepTheRestInOrder) {
    GameObject& pool = scene.CreateGameObject("pool");
    std::vector<GameObject*> parts;
    for (int i = 0; i < 8; ++i) {
        parts.push_back(&scene.CreateGameObject("p" + std::to_string(i), &pool.transform()));
        parts.back()->AddComponent<LoggingComponent>(log, parts.back()->Name());
    }
    // Destroyed on its own and again as part of parts[6]. It must log its closing calls once, at
    // the place of the earlier request.
    GameObject& below = scene.CreateGameObject("below", &parts[6]->transform());
    below.AddComponent<LoggingComponent>(log, "below");
    GameObject& rescued = scene.CreateGameObject("rescued", &parts[7]->transform());
    rescued.AddComponent<LoggingComponent>(log, "rescued");
    // Moving the child away in OnDestroy comes too late to save it: rescued still logs OnDestroy
    // after p7, and its reference ends up invalid.
    parts[7]->AddComponent<ChildRescuer>();
    GameObject& lone = scene.CreateGameObject("lone");
    const Ref<GameObject> rescuedRef = rescued;
    Frames(1);
    log.clear();
    // Siblings, a child before its parent, a rescuing parent, and a root.
    for (const int i : {1, 3, 4}) Destroy(parts[std::size_t(i)]);
    Destroy(below);
    Destroy(parts[6]);
    Destroy(parts[7]);
    Destroy(lone);
    Frames(1);
    // Removes both Update and LateUpdate, as the second name ends in the first. The surviving
    // parts were updated in this frame and would otherwise fill the log.
    std::erase_if(log, [](const std::string& call) { return call.ends_with("Update"); });
    EXPECT_THAT(log, ElementsAre("p1.OnDisable", "p1.OnDestroy", "p3.OnDisable", "p3.OnDestroy", "p4.OnDisable",
                                 "p4.OnDestroy", "below.OnDisable", "below.OnDestroy", "p6.OnDisable",
                                 "p6.OnDestroy", "p7.OnDisable", "rescued.OnDisable", "p7.OnDestroy",
                                 "rescued.OnDestroy"));
    std::vector<std::string> left;
    for (int i = 0; i < pool.transform().ChildCount(); ++i) left.push_back(pool.transform().GetChild(i).gameObject().Name());
    // Removing 1, 3, 4, 6 and 7 must close the gaps without reordering the siblings that remain.
    EXPECT_THAT(left, ElementsAre("p0", "p2", "p5"));
    // Only pool is left at the root: lone was destroyed, and rescued did not stay behind there.
    EXPECT_EQ(scene.RootCount(), 1);
    EXPECT_FALSE(rescuedRef.IsValid());
}

TEST_F(Lifecycle, ComponentDestroyedBeforeItsStartNeverStarts) {
    GameObject& object = scene.CreateGameObject("A");
    auto& component = object.AddComponent<LoggingComponent>(log, "A");
    // Only the component is destroyed and the object lives on. Awake and OnEnable had already run
    // inside AddComponent, so both closing calls are due even though Start was never reached.
    Destroy(component);
    EXPECT_EQ(object.GetComponent<LoggingComponent>(), nullptr);  // lookups skip it at once
    Frames(1);
    EXPECT_THAT(log, ElementsAre("A.Awake", "A.OnEnable", "A.OnDisable", "A.OnDestroy"));
    EXPECT_EQ(object.ComponentCount(), 0);
}

// OnDestroy is the counterpart of Awake: a component on an object that was inactive from the start
// has nothing to undo.
TEST_F(Lifecycle, NeverAwokenComponentGetsNoOnDestroy) {
    GameObject& object = scene.CreateGameObject("A");
    object.SetActive(false);
    object.AddComponent<LoggingComponent>(log, "A");
    Destroy(object);
    Frames(1);
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(Lifecycle, OnlyComponentsThatOverrideACallTakeAPlaceInItsList) {
    GameObject& object = scene.CreateGameObject("A");
    object.AddComponent<NoUpdates>();
    object.AddComponent<LateOnly>();
    object.AddComponent<LoggingComponent>(log, "A");
    Frames(1);
    // Of the three components only LoggingComponent overrides Update, so the list has one entry.
    EXPECT_EQ(scene.UpdateCount(), 1u);
    object.SetActive(false);
    // Deactivation takes the component out of the list at once, without waiting for a frame.
    EXPECT_EQ(scene.UpdateCount(), 0u);
}

TEST_F(Lifecycle, ApplicationNoticesReachActiveComponentsThenTheSignals) {
    GameObject& active = scene.CreateGameObject("On");
    GameObject& inactive = scene.CreateGameObject("Off");
    active.AddComponent<LoggingComponent>(log, "On");
    inactive.AddComponent<LoggingComponent>(log, "Off");
    inactive.SetActive(false);
    loop.ApplicationPause().Subscribe([&](bool paused) { log.push_back(paused ? "signal.Pause" : "signal.Resume"); });
    loop.ApplicationQuit().Subscribe([&] { log.push_back("signal.Quit"); });
    // Drops the entries from adding both components and from switching the second one off, so any
    // later line from Off would be a notice that reached an inactive object.
    log.clear();

    loop.NotifyApplicationPause(true);
    // The same notice with false is the resume; each notice reaches the component before the
    // signal's subscriber.
    loop.NotifyApplicationPause(false);
    loop.NotifyApplicationQuit();
    EXPECT_THAT(log, ElementsAre("On.Pause", "signal.Pause", "On.Resume", "signal.Resume", "On.Quit", "signal.Quit"));
}

TEST_F(Lifecycle, StagesRunInTheirFixedOrderAroundTheScenePasses) {
    scene.CreateGameObject("A").AddComponent<LoggingComponent>(log, "A");
    log.clear();
    // Each stage logs its own number. The subscriber holds the index by value, because it runs
    // after this loop has ended.
    for (int i = 0; i < kFrameStageCount; ++i)
        loop.Stage(static_cast<FrameStage>(i)).Subscribe([this, i] { log.push_back(std::to_string(i)); });
    Frames(1);
    // Start and Update fall between stages 3 and 4, and LateUpdate between 6 and 7, so a
    // subscriber to stage 4, 5 or 6 sees the results of Update but not yet those of LateUpdate.
    EXPECT_THAT(log, ElementsAre("0", "1", "2", "3", "A.Start", "A.Update", "4", "5", "6", "A.LateUpdate", "7", "8",
                                 "9", "10", "11", "12"));
}

}  // namespace
}  // namespace engine::test
