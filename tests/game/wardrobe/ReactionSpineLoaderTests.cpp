// The reaction loader over a scripted template source: one load per path with the requests made
// meanwhile served in arrival order, a failed load answering every waiting request and retried later,
// instances reused after Unspawn and released after a minute idle, requesters gone before the load.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/wardrobe/ReactionSpineLoader.h"
#include "runtime/engine/core/FrameLoop.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/scene/Scene.h"
#include "tests/support/LogRecorder.h"

namespace qk::main {
namespace {

// Stands in for real asset loading. Load just records the request, and the test decides when and
// how it ends by calling one of the stored callbacks.
class ScriptedTemplates final : public ReactionTemplateSource {
public:
    // Entries stay in the list after they are answered, so its size is the number of loads ever
    // started and the index is their order.
    struct PendingLoad {
        std::string path;
        std::function<void()> loaded;
        std::function<void(const std::string&)> failed;
    };
    std::vector<PendingLoad> loads;
    bool destroyed = false;  // the loaded template has gone
    // Counts instances really created, which tells a reused instance from a new one.
    int made = 0;

    void Load(const std::string& path, std::function<void()> loaded,
              std::function<void(const std::string&)> failed) override {
        loads.push_back({path, std::move(loaded), std::move(failed)});
    }
    engine::GameObject* Instantiate(const std::string&, engine::Transform& parent) override {
        // A null result is how the source reports that no instance can be made. The loader must
        // turn it into a failure for the requester.
        if (destroyed) return nullptr;
        ++made;
        return &parent.gameObject().GetScene().CreateGameObject("Reaction", &parent);
    }
    void SetData(engine::GameObject&, const ReactionData&) override {}
};

// Joins a scene, the scripted source and the loader. The three lists record what the loader's
// callbacks report, in the order they ran.
class ReactionSpineLoaderTest : public ::testing::Test {
protected:
    engine::Transform& Node(const char* name) { return m_Loop.ActiveScene().CreateGameObject(name).transform(); }
    // Asks for path under tf; the arrival and failure are noted under `who`.
    void Ask(engine::Transform& tf, const std::string& who, const std::string& path = "A") {
        // The callbacks may run long after Ask has returned, so they hold their own copy of who.
        // They write into the fixture, which outlives the requests.
        m_Loader.Load(path, tf, ReactionData{2, 2, 0, false},
                      [this, who](engine::GameObject& item) {
                          served.push_back(who);
                          items.push_back(&item);
                      },
                      [this, who] { failed.push_back(who); });
    }

    engine::FrameLoop m_Loop;
    ScriptedTemplates m_Source;
    // Keeps working with m_Source, so it is declared after it and destroyed before it.
    ReactionSpineLoader m_Loader{m_Source};
    std::vector<std::string> served;
    std::vector<std::string> failed;
    std::vector<engine::GameObject*> items;
};

TEST_F(ReactionSpineLoaderTest, ServesTheRequestsMadeDuringTheLoadInArrivalOrder) {
    engine::Transform& left = Node("Left");
    engine::Transform& right = Node("Right");
    engine::Transform& gone = Node("Gone");
    Ask(left, "first");
    Ask(gone, "gone");
    Ask(right, "second");
    ASSERT_EQ(m_Source.loads.size(), 1u) << "one load per path";
    engine::Destroy(gone.gameObject());
    // Destroy takes effect at the end of the frame. Without this step the "Gone" node would still
    // exist when the load is answered and the skip would not be tested.
    m_Loop.ActiveScene().RunEndOfFrame();
    m_Source.loads[0].loaded();
    EXPECT_EQ(served, (std::vector<std::string>{"first", "second"})) << "a requester gone meanwhile is skipped";
    EXPECT_EQ(items[0]->transform().Parent(), &left);
    // Instantiate above sets no position, so this offset is the loader's own placement.
    EXPECT_FLOAT_EQ(items[0]->transform().LocalPosition().x, -0.02f);

    Ask(left, "third");
    EXPECT_EQ(served.back(), "third") << "a loaded template serves at once";
    EXPECT_EQ(m_Source.loads.size(), 1u);
}

TEST_F(ReactionSpineLoaderTest, AFailedLoadAnswersEveryWaitingRequestAndIsTriedAgain) {
    ::support::LogRecorder log;
    engine::Transform& node = Node("Node");
    Ask(node, "a");
    Ask(node, "b");
    // One failure answers both requests and must also empty the waiting list. Otherwise the later
    // success for "c" would serve "a" and "b" too.
    m_Source.loads[0].failed("no such file");
    EXPECT_TRUE(log.HasError({"no such file"}));
    EXPECT_EQ(failed, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(served.empty());

    // A failure is not remembered for the path, so this request starts a second load and the list
    // grows from 1 to 2.
    Ask(node, "c");
    ASSERT_EQ(m_Source.loads.size(), 2u) << "the next request loads again";
    m_Source.loads[1].loaded();
    EXPECT_EQ(served, std::vector<std::string>{"c"});
    EXPECT_EQ(failed.size(), 2u) << "a and b are not answered twice";

    m_Source.destroyed = true;
    // The template counts as loaded, so the request goes straight to Instantiate. It fails without
    // the test answering another load.
    Ask(node, "d");
    EXPECT_EQ(failed.back(), "d") << "a destroyed template calls the failure action";
}

TEST_F(ReactionSpineLoaderTest, ReusesGivenBackInstancesAndReleasesThemAfterAMinuteIdle) {
    engine::Transform& node = Node("Node");
    Ask(node, "a");
    m_Source.loads[0].loaded();
    engine::GameObject* first = items.back();
    // Giving back hides the instance and files it under its path, ready to be lent again.
    m_Loader.Unspawn(first);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(m_Loader.FreeCount("A"), 1u);
    // Null and an object the loader did not lend are both ignored, so the free count stays at 1.
    m_Loader.Unspawn(nullptr);
    m_Loader.Unspawn(&node.gameObject());  // not lent by the loader
    EXPECT_EQ(m_Loader.FreeCount("A"), 1u);

    Ask(node, "b");
    EXPECT_EQ(items.back(), first) << "the free instance is lent again";
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(m_Source.made, 1);

    m_Loader.Unspawn(first);
    // One second short of the limit keeps the instance and one second past it releases it. The
    // exact limit is not checked.
    m_Loader.ReleaseIdle(ReactionSpineLoader::IdleSeconds - 1.0f);
    EXPECT_EQ(m_Loader.FreeCount("A"), 1u) << "free for less than a minute";
    m_Loader.ReleaseIdle(ReactionSpineLoader::IdleSeconds + 1.0f);
    EXPECT_EQ(m_Loader.FreeCount("A"), 0u);
    // The old instance may be destroyed by now, so the new one is recognised by made going from 1
    // to 2 and not by comparing pointers.
    Ask(node, "c");
    EXPECT_EQ(m_Source.made, 2) << "a new instance after the release";
}

}  // namespace
}  // namespace qk::main
