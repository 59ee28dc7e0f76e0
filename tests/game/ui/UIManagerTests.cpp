// The pop-up queue: one entry per form id (a repeat keeps its place and takes the new user data), the
// order the slots give before and after a full drain, and the showing flag of the chain.
#include <gtest/gtest.h>

#include <vector>

#include "framework/core/GameEntryBase.h"
#include "game/ui/UIManager.h"
#include "tests/framework/core/CoreTestSupport.h"

namespace qk::main {
namespace {

constexpr UIFormId A = UIFormId::SignInForm;
constexpr UIFormId B = UIFormId::UnlockForm;
constexpr UIFormId C = UIFormId::TimeUpForm;
constexpr UIFormId X = UIFormId::RebornForm;
constexpr UIFormId Y = UIFormId::CountingForm;

// Without a UI component every open is refused (with a warning), which leaves the chain to the queue.
class UIManagerTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        GameEntryBase::ResetProcessState();
        UIManager::SetShowFormDict({});
        UIManager::ShowPopUp = false;
    }
    static std::vector<UIFormId> Queued() {
        std::vector<UIFormId> ids;
        for (const QueuedPopUp& entry : UIManager::ShowFormDict()) ids.push_back(entry.Id);
        return ids;
    }
    // Continues the chain until the queue is empty; the ids in the order they were taken.
    static std::vector<UIFormId> Drain() {
        std::vector<UIFormId> shown;
        while (!Queued().empty()) {
            shown.push_back(Queued().front());
            UIManager::ContinuePopUp();
            EXPECT_TRUE(UIManager::ShowPopUp);
        }
        return shown;
    }

    test::LogRecorder m_Log;
};

TEST_F(UIManagerTest, OrderFollowsTheSlots) {
    struct Case {
        const char* name;
        std::vector<UIFormId> firstBatch;   // queued, then drained
        std::vector<UIFormId> secondBatch;  // queued after the drain
        std::vector<UIFormId> shown;        // the second batch's order
    };
    const Case cases[] = {
        {"a fresh queue keeps the adding order", {}, {A, B, C}, {A, B, C}},
        {"after a drain freed slots are reused latest first", {A, B, C}, {X, Y}, {Y, X}},
        {"more entries than freed slots go after them", {A}, {X, Y, C}, {X, Y, C}},
    };
    for (const Case& c : cases) {
        Reset();
        for (UIFormId id : c.firstBatch) UIManager::TryAddFormId(id, {}, false);
        EXPECT_EQ(Drain(), c.firstBatch) << c.name;
        for (UIFormId id : c.secondBatch) UIManager::TryAddFormId(id, {}, false);
        EXPECT_EQ(Drain(), c.shown) << c.name;
    }
}

TEST_F(UIManagerTest, RepeatedIdKeepsItsPlaceAndTakesTheNewUserData) {
    UIManager::TryAddFormId(A, 1, false);
    UIManager::TryAddFormId(B, 2, false);
    UIManager::TryAddFormId(C, 3, false);
    UIManager::TryAddFormId(A, 9, false);
    const std::vector<QueuedPopUp> queued = UIManager::ShowFormDict();
    ASSERT_EQ(Queued(), (std::vector<UIFormId>{A, B, C}));
    EXPECT_EQ(std::any_cast<int>(queued[0].UserData), 9);
    EXPECT_FALSE(UIManager::ShowPopUp) << "queuing without show opens nothing";
}

TEST_F(UIManagerTest, HasPopUpUntilTheLastShownPopUpContinues) {
    EXPECT_FALSE(UIManager::HasPopUp());
    UIManager::ContinuePopUp();
    EXPECT_FALSE(UIManager::ShowPopUp) << "an empty queue shows nothing";

    UIManager::TryAddFormId(A, {}, false);
    UIManager::TryAddFormId(B, {}, false);
    EXPECT_TRUE(UIManager::HasPopUp());
    UIManager::ContinuePopUp();  // A shows
    UIManager::ContinuePopUp();  // A closed, B shows
    EXPECT_TRUE(Queued().empty());
    EXPECT_TRUE(UIManager::HasPopUp()) << "B has not closed yet";
    UIManager::ContinuePopUp();  // B closed
    EXPECT_FALSE(UIManager::HasPopUp());
    EXPECT_TRUE(m_Log.Has(engine::LogType::Warning, "'135'")) << "A's form was asked for";
    EXPECT_TRUE(m_Log.Has(engine::LogType::Warning, "'163'")) << "B's form was asked for";

    UIManager::ShowPopUp = true;
    UIManager::TryAddFormId(C, {}, true);
    EXPECT_TRUE(Queued().empty()) << "show takes the front at once";
    EXPECT_TRUE(UIManager::ShowPopUp);
}

}  // namespace
}  // namespace qk::main
