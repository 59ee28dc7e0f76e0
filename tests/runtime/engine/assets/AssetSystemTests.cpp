// Asynchronous loads: priority order on the worker, completion only on the main thread, joined
// requests, the cache and unload, failures reported (and logged) instead of assets, and shutdown.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "runtime/engine/assets/AssetSystem.h"
#include "runtime/engine/assets/TextAsset.h"
#include "runtime/engine/render/NullRenderBackend.h"
#include "tests/runtime/engine/assets/AssetTestSupport.h"

namespace engine {
namespace {

// Drives an AssetSystem whose worker reads from an in-memory source, while the test thread plays
// the main thread and drains the queue. A request goes to the worker, its result is posted to the
// queue, and callbacks run only in a drain, where they are recorded in `answers`. Tests that
// depend on reading order close the source's gate, wait until the worker is held on one read,
// queue the rest, and then open it. Comparing `answers` with the source's own list of reads shows
// which requests were joined, cached or refused.
std::string Path(const std::string& name) { return "Assets/GameMain/Configs/" + name + ".txt"; }

// Owns the queue and renderer that the system uses; both are declared before `assets`, so they are
// destroyed after it.
class AssetSystemTest : public testing::Test {
protected:
    AssetSystemTest() {
        auto owned = std::make_unique<test::MemorySource>();
        // The raw pointer is taken before ownership moves into the system, and is valid only while
        // `assets` exists.
        source = owned.get();
        // Files are added before the system is built, because the source's file map is not guarded
        // by its mutex.
        for (const char* name : {"first", "a", "b", "c", "d"})
            source->Add(Path(name), std::string("content of ") + name);
        assets = std::make_unique<AssetSystem>(std::move(owned), &renderer, queue);
    }

    // Loads as text and records "<name>" on success or "!<name>" on failure.
    void Load(const std::string& name, int priority = 0) {
        assets->LoadAsync<TextAsset>(
            Path(name), priority,
            [this, name](const TextAsset& t) {
                EXPECT_EQ(t.Text(), "content of " + name);
                EXPECT_EQ(std::this_thread::get_id(), mainThread);
                answers.push_back(name);
            },
            [this, name](const AssetFailure& f) {
                EXPECT_EQ(std::this_thread::get_id(), mainThread);
                failures.push_back(f);
                answers.push_back("!" + name);
            });
    }
    bool PumpUntilAnswered(std::size_t count) {
        return test::PumpUntil(queue, [&] { return answers.size() >= count; });
    }

    test::LogCapture log;
    const std::thread::id mainThread = std::this_thread::get_id();
    MainThreadQueue queue;
    NullRenderBackend renderer;
    test::MemorySource* source = nullptr;  // owned by `assets`
    std::unique_ptr<AssetSystem> assets;
    std::vector<std::string> answers;
    std::vector<AssetFailure> failures;
};

// All four requests wait while the worker is held, so the order comes from priority alone: b and c
// at 5 in request order, d at 1, a at 0.
TEST_F(AssetSystemTest, HigherPrioritiesAreReadFirstAndEqualOnesInRequestOrder) {
    source->CloseGate();
    Load("first");
    ASSERT_TRUE(source->WaitUntilHeld());  // the worker is busy with "first"
    Load("a", 0);
    Load("b", 5);
    Load("c", 5);
    Load("d", 1);
    source->OpenGate();
    ASSERT_TRUE(PumpUntilAnswered(5));
    EXPECT_EQ(answers, (std::vector<std::string>{"first", "b", "c", "d", "a"}));
    EXPECT_EQ(source->Reads(), (std::vector<std::string>{Path("first"), Path("b"), Path("c"), Path("d"), Path("a")}));
}

TEST_F(AssetSystemTest, AJoinedRequestRaisesTheWaitingLoad) {
    source->CloseGate();
    Load("first");
    ASSERT_TRUE(source->WaitUntilHeld());
    Load("a", 1);
    Load("b", 2);
    Load("a", 3);  // joins the waiting load of "a" and lifts it above "b"
    source->OpenGate();
    ASSERT_TRUE(PumpUntilAnswered(4));
    // "a" is answered twice, once per request, but read once.
    EXPECT_EQ(answers, (std::vector<std::string>{"first", "a", "a", "b"}));
    EXPECT_EQ(source->Reads(), (std::vector<std::string>{Path("first"), Path("a"), Path("b")}));
}

TEST_F(AssetSystemTest, CompletesOnlyWhenTheMainThreadDrains) {
    Load("a");
    // The worker has finished and posted its result, but nothing is answered until the queue drains.
    ASSERT_TRUE(test::WaitUntil([&] { return !queue.Empty(); }));
    EXPECT_TRUE(answers.empty());
    // A finished read still counts as loading until its completion is drained.
    EXPECT_TRUE(assets->IsLoading(Path("a")));
    ASSERT_TRUE(PumpUntilAnswered(1));
    EXPECT_FALSE(assets->IsLoading(Path("a")));
    EXPECT_EQ(assets->LoadingCount(), 0);
}

TEST_F(AssetSystemTest, CachedAssetsAnswerOnTheNextDrainWithoutReadingAgain) {
    Load("a");
    ASSERT_TRUE(PumpUntilAnswered(1));
    ASSERT_NE(assets->Get<TextAsset>(Path("a")), nullptr);

    Load("a");
    EXPECT_EQ(answers.size(), 1u) << "never answered inside LoadAsync";
    // One drain is enough, because a cached answer does not involve the worker.
    queue.Drain();
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_EQ(source->Reads().size(), 1u);

    EXPECT_TRUE(assets->Unload(Path("a")));
    EXPECT_EQ(assets->Get(Path("a")), nullptr);
    EXPECT_FALSE(assets->Unload(Path("a")));
    Load("a");
    ASSERT_TRUE(PumpUntilAnswered(3));
    EXPECT_EQ(source->Reads().size(), 2u) << "an unloaded asset is read again";
}

// The second request joins even if the worker has already finished, because the load stays open
// until the queue is drained.
TEST_F(AssetSystemTest, FailuresAreLoggedAndReportedToEveryWaiter) {
    Load("missing");
    Load("missing");
    ASSERT_TRUE(PumpUntilAnswered(2));
    EXPECT_EQ(answers, (std::vector<std::string>{"!missing", "!missing"}));
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].status, AssetLoadStatus::MissingFile);
    EXPECT_EQ(failures[0].assetPath, Path("missing"));
    EXPECT_TRUE(log.HasError({Path("missing")}));
    EXPECT_EQ(assets->Get(Path("missing")), nullptr) << "failures are not cached";
    EXPECT_EQ(source->Reads().size(), 1u) << "the second request joined the first";
}

TEST_F(AssetSystemTest, RefusedPathsAndWrongKindsFailWithoutReading) {
    // Path() puts this under Assets/, so it is the ".." parts that cause the refusal.
    Load("../../etc/passwd");
    EXPECT_TRUE(answers.empty()) << "never answered inside LoadAsync";
    queue.Drain();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].status, AssetLoadStatus::RefusedPath);

    Load("a");
    ASSERT_TRUE(PumpUntilAnswered(2));
    AssetFailure wrong;
    // The asset is cached as text, so asking for another type fails from the cache, without a
    // read.
    assets->LoadAsync(Path("a"), AssetType::Texture, 0, {}, [&](const AssetFailure& f) { wrong = f; });
    queue.Drain();
    EXPECT_EQ(wrong.status, AssetLoadStatus::WrongType);
    EXPECT_EQ(assets->LoadNow(Path("a"), AssetType::SpriteAtlas), nullptr);
    EXPECT_EQ(source->Reads(), (std::vector<std::string>{Path("a")}));
    EXPECT_TRUE(log.HasError({"refused asset path"}));
    EXPECT_TRUE(log.HasError({Path("a"), "loaded as text, not as texture"}));
}

TEST_F(AssetSystemTest, LoadNowReadsAtOnceAndServesALoadUnderWay) {
    source->CloseGate();
    Load("first");
    ASSERT_TRUE(source->WaitUntilHeld());
    Load("a");
    // Must come before LoadNow, which may read on this thread: with the gate closed it would wait
    // for an opening that only this thread can give.
    source->OpenGate();
    const TextAsset* now = assets->LoadNow<TextAsset>(Path("a"));
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->Text(), "content of a");
    ASSERT_TRUE(PumpUntilAnswered(2));  // the asynchronous request is answered from the cache
    EXPECT_EQ(answers, (std::vector<std::string>{"first", "a"}));
}

TEST_F(AssetSystemTest, NoCallbackRunsAfterTheSystemIsGone) {
    Load("a");
    ASSERT_TRUE(test::WaitUntil([&] { return !queue.Empty(); }));  // a completion is queued
    Load("b");
    // Destroyed with one completion queued and another load possibly unfinished. `source` dangles
    // from here on. The two drains show that leftover queue entries call nothing.
    assets.reset();
    queue.Drain();
    queue.Drain();
    EXPECT_TRUE(answers.empty());
}

}  // namespace
}  // namespace engine
