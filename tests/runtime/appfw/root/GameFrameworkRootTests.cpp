// The framework root: the stage order of one frame (timers, then procedures, entities and forms, then
// queued events) and the shutdown that closes everything with the shutdown flag and hands on the type.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/appfw/root/GameFrameworkRoot.h"
#include "runtime/engine/audio/NullAudioBackend.h"
#include "runtime/engine/time/Time.h"
#include "tests/runtime/appfw/TemplateTestWorld.h"

namespace appfw {
namespace {

// Runs a framework root on a real frame loop and records who was called, and in which stage, in
// one static journal. The timer callback, the procedure, the entity, the form and the event
// subscriber all write through Note, which adds the stage. The fixture loads both templates ahead,
// and MakeRoot builds a root with one of each of these running. The first test compares the
// entries of a frame with a fixed list. The second shuts down a new root for each shutdown type
// and checks that later frames write nothing.
constexpr const char* kEntityAsset = "Assets/GameMain/QKResources/Entity/Coin.template";
constexpr const char* kFormAsset = "Assets/GameMain/QKResources/UI/HomeForm.template";
constexpr int kPingEventId = 77;

// Static because the entity and form logic are created by the framework and are given no journal
// of their own. The fixture empties it, as it outlives each test.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// "<what>@<stage the frame loop is in>".
void Note(const std::string& what) {
    // Indexed by the number of the stage, so the names must stay in the order of the stage enum. A
    // stage added there without a name here would shift the labels or read past the end.
    static const char* const kStages[] = {"Begin",     "Input",   "Timers", "FrameworkUpdate", "Update",
                                          "Sequences", "Physics", "LateUpdate", "Tweens",      "Events",
                                          "UI",        "Render",  "EndOfFrame"};
    const engine::FrameLoop* loop = engine::FrameLoop::Current();
    // A direct call to Shutdown happens between frames, where no stage applies, so its entries end
    // in "@outside".
    const bool inFrame = loop && loop->InFrame();
    Journal().push_back(what + "@" + (inFrame ? kStages[static_cast<int>(loop->CurrentStage())] : "outside"));
}

class PingEventArgs final : public GameEventArgs {
public:
    int Id() const override { return kPingEventId; }
    void Clear() override {}
};

class JournalEntity : public engine::Behaviour<JournalEntity, EntityLogic> {
public:
    void OnHide(bool isShutdown, IReference* userData) override {
        EntityLogic::OnHide(isShutdown, userData);
        Note(isShutdown ? "entity hidden (shutdown)" : "entity hidden");
    }
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override { Note("entity"); }
};

class JournalForm : public engine::Behaviour<JournalForm, UIFormLogic> {
public:
    void OnClose(bool isShutdown, const std::any& userData) override {
        UIFormLogic::OnClose(isShutdown, userData);
        Note(isShutdown ? "form closed (shutdown)" : "form closed");
    }
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override { Note("form"); }
};

class JournalProcedure final : public ProcedureBase {
public:
    explicit JournalProcedure(EventComponent& events) : m_Events(events) {}

protected:
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override {
        Note("procedure");
        // Fired during FrameworkUpdate but noted as "event@Events", since Fire only queues the
        // event and the subscriber runs later in the same frame.
        m_Events.Fire(this, ReferencePool::Acquire<PingEventArgs>());
    }
    void OnLeave(bool isShutdown) override { Note(isShutdown ? "procedure left (shutdown)" : "procedure left"); }

private:
    EventComponent& m_Events;
};

class GameFrameworkRootTest : public ::testing::Test {
protected:
    GameFrameworkRootTest() {
        // The time is global, so it is reset here and again in the destructor; otherwise the fixed
        // step would carry over into other tests.
        engine::Time::Reset();
        engine::Time::SetFixedStep(1.0f / 60.0f);
        Journal().clear();
        m_Registry.Register<testing::TemplateMarker>("TemplateMarker");
        m_Registry.Register<JournalForm>("JournalForm");
        auto source = std::make_unique<engine::test::MemorySource>();
        source->Add(kEntityAsset, R"({"name": "Coin", "components": [{"type": "TemplateMarker"}]})");
        source->Add(kFormAsset, R"({"name": "HomeForm", "components": [{"type": "JournalForm"}]})");
        m_Assets = std::make_unique<engine::AssetSystem>(std::move(source), nullptr);
        // With both templates loaded ahead, ShowEntity and OpenUIForm finish without waiting for a
        // load. The first test relies on this when it asserts the entity and the form before any
        // frame has run.
        m_Assets->LoadNow<engine::ObjectTemplate>(kEntityAsset);
        m_Assets->LoadNow<engine::ObjectTemplate>(kFormAsset);
        MakeRoot();
    }
    ~GameFrameworkRootTest() override { engine::Time::Reset(); }

    // A fresh root running a procedure, a repeating timer, one shown entity and one open form.
    void MakeRoot() {
        // Without this reset the new root would be built while the old one still exists, and both
        // would sit on the same frame loop.
        m_Root.reset();
        // The 2 is the number of web request agents, which the first test reads back from
        // TotalAgentCount.
        m_Root = std::make_unique<GameFrameworkRoot>(
            GameFrameworkServices{m_Loop, *m_Assets, m_Audio, m_Registry, nullptr, &m_Web, 2, {}});
        GameFrameworkRoot& root = *m_Root;
        root.Event().Subscribe(kPingEventId, [](EventSender, const GameEventArgs&) { Note("event"); });
        std::vector<std::unique_ptr<ProcedureBase>> procedures;
        // The procedure keeps a reference to this root's event component, so it must not be used
        // with another root.
        procedures.push_back(std::make_unique<JournalProcedure>(root.Event()));
        root.Procedure().Initialize(std::move(procedures));
        root.Procedure().StartProcedure<JournalProcedure>();
        // An interval of zero fires once per frame, which gives the first test exactly one timer
        // entry for each step.
        root.Timer().Repeat(0.0f, timer::RepeatForever, [] { Note("timer"); });
        root.Entity().AddEntityGroup("Effect", 60.0f, 8, 60.0f, 0);
        root.Entity().ShowEntity<JournalEntity>(-1, kEntityAsset, "Effect");
        root.UI().AddUIGroup("Default", 0);
        root.UI().OpenUIForm(kFormAsset, "Default");
    }

    engine::FrameLoop m_Loop;
    engine::AudioSystem m_Audio{std::make_unique<engine::NullAudioBackend>()};
    engine::WebService m_Web;
    engine::ComponentRegistry m_Registry;
    std::unique_ptr<engine::AssetSystem> m_Assets;
    // Declared after the loop, the audio, the web service, the registry and the assets, so it is
    // destroyed before the services it was built on.
    std::unique_ptr<GameFrameworkRoot> m_Root;
    testing::LogCapture m_Log;
};

TEST_F(GameFrameworkRootTest, AFrameTicksTimersThenProceduresEntitiesFormsThenDispatchesEvents) {
    ASSERT_TRUE(m_Root->Entity().HasEntity(-1));
    ASSERT_EQ(m_Root->UI().GetAllLoadedUIForms().size(), 1u);
    EXPECT_EQ(m_Root->WebRequest().TotalAgentCount(), 2);
    const std::vector<std::string> frame = {"timer@Timers", "procedure@FrameworkUpdate", "entity@FrameworkUpdate",
                                            "form@FrameworkUpdate", "event@Events"};
    m_Loop.Step(1.0f / 60.0f);
    EXPECT_EQ(Journal(), frame);
    m_Loop.Step(1.0f / 60.0f);
    // The second frame adds the same number of entries again, 10 in all, so neither the timer nor
    // the procedure stops after one run.
    EXPECT_EQ(Journal().size(), 2 * frame.size());
}

TEST_F(GameFrameworkRootTest, ShutdownClosesEverythingAndHandsTheTypeOn) {
    const struct {
        ShutdownType type;
        std::vector<ShutdownType> handled;
    } cases[] = {{ShutdownType::None, {}}, {ShutdownType::Restart, {ShutdownType::Restart}},
                 {ShutdownType::Quit, {ShutdownType::Quit}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // A root can be shut down only once, so every case needs a new one.
        MakeRoot();
        std::vector<ShutdownType> handled;
        m_Root->SetShutdownHandler([&](ShutdownType type) { handled.push_back(type); });
        m_Root->Event().Fire(nullptr, ReferencePool::Acquire<PingEventArgs>());  // never dispatched
        // Drops whatever was written while MakeRoot replaced the previous root, so that only the
        // entries of the shutdown are compared.
        Journal().clear();

        m_Root->Shutdown(c.type);
        EXPECT_EQ(Journal(), (std::vector<std::string>{"procedure left (shutdown)@outside",
                                                       "entity hidden (shutdown)@outside",
                                                       "form closed (shutdown)@outside"}));
        // None closes everything but calls no handler, while Restart and Quit each reach it once.
        EXPECT_EQ(handled, c.handled);
        EXPECT_TRUE(m_Root->IsShutdown());
        EXPECT_EQ(m_Root->Timer().RunningCount(), 0);

        Journal().clear();
        // Repeating the call must neither write entries nor call the handler a second time.
        m_Root->Shutdown(c.type);  // once per run
        m_Loop.Step(1.0f / 60.0f);
        EXPECT_TRUE(Journal().empty());  // the stages tick nothing any more
        EXPECT_EQ(handled, c.handled);
    }
}

}  // namespace
}  // namespace appfw
