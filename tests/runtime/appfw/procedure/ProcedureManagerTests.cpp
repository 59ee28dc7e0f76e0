// Procedures on the state machine: the order of init, enter, update, leave and destroy across changes,
// the state time, refused changes, and the machine's named data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/appfw/procedure/ProcedureManager.h"
#include "tests/runtime/appfw/LogCapture.h"

namespace appfw {
namespace {

using Journal = std::vector<std::string>;

// Common base of the procedures here. Its hooks append "<name> <hook>" to one journal that is
// shared by reference, so a single vector shows the order of calls across different procedures.
// OnUpdate is not covered: a subclass that wants its updates recorded calls Note itself, which is
// why Note is protected.
class JournalProcedure : public ProcedureBase {
public:
    JournalProcedure(std::string name, Journal& journal) : m_Name(std::move(name)), m_Journal(journal) {}

protected:
    void OnInit() override { Note("init"); }
    void OnEnter() override { Note("enter"); }
    void OnLeave(bool isShutdown) override { Note(isShutdown ? "leave shutdown" : "leave"); }
    void OnDestroy() override { Note("destroy"); }
    void Note(const std::string& what) { m_Journal.push_back(m_Name + " " + what); }

private:
    std::string m_Name;
    Journal& m_Journal;
};

// Declared ahead because launch names preload, and preload names main, as a template argument
// before those classes are defined.
class ProcedurePreload;
class ProcedureMain;

// Like the start-up chain: each procedure moves on during its first update.
class ProcedureLaunch : public JournalProcedure {
public:
    explicit ProcedureLaunch(Journal& journal) : JournalProcedure("launch", journal) {}
    void OnUpdate(float, float) override {
        Note("update");
        // The change is asked for in the middle of an update. The journal shows launch leaving and
        // preload entering right after "launch update", while preload gets its own first update
        // only in the next frame.
        ChangeProcedure<ProcedurePreload>();
    }
};

class ProcedurePreload : public JournalProcedure {
public:
    explicit ProcedurePreload(Journal& journal) : JournalProcedure("preload", journal) {}
    void OnUpdate(float, float) override {
        Note("update");
        // With steps of 0.25 s the state time is 0.25 in the first update and 0.5 in the second.
        // Both values are exact in binary, so the comparison holds on the second update and not
        // one later.
        if (GetFsm().CurrentStateTime() >= 0.5f) ChangeProcedure<ProcedureMain>();
    }
};

// The using declaration makes ChangeProcedure public, so that a test can request a change from
// outside, on a procedure that is not the current one.
class ProcedureMain : public JournalProcedure {
public:
    explicit ProcedureMain(Journal& journal) : JournalProcedure("main", journal) {}
    void OnUpdate(float, float) override { Note("update"); }
    using ProcedureBase::ChangeProcedure;
};

// SetUp does not add this type, so it stands for a procedure the manager does not hold.
class ProcedureUnused : public JournalProcedure {
public:
    explicit ProcedureUnused(Journal& journal) : JournalProcedure("unused", journal) {}
};

class ProcedureManagerTest : public ::testing::Test {
protected:
    // The order of the pushes is the order in which the init and destroy entries appear in the
    // journal. Nothing is started here; each test picks its own moment.
    void SetUp() override {
        std::vector<std::unique_ptr<ProcedureBase>> procedures;
        procedures.push_back(std::make_unique<ProcedureLaunch>(m_Journal));
        procedures.push_back(std::make_unique<ProcedurePreload>(m_Journal));
        procedures.push_back(std::make_unique<ProcedureMain>(m_Journal));
        m_Manager.Initialize(std::move(procedures));
    }
    // Declared before the manager, so it is destroyed after it: the procedures handed to the
    // manager keep a reference to this vector.
    Journal m_Journal;
    ProcedureManager m_Manager;
    testing::LogCapture m_Log;
};

TEST_F(ProcedureManagerTest, ChangesLeaveTheOldProcedureBeforeEnteringTheNext) {
    EXPECT_EQ(m_Manager.CurrentProcedure(), nullptr);
    ASSERT_TRUE(m_Manager.StartProcedure<ProcedureLaunch>());
    // Frame 1 runs launch, frames 2 and 3 run preload, frame 4 runs main.
    for (int frame = 0; frame < 4; ++frame) m_Manager.Update(0.25f, 0.25f);
    EXPECT_EQ(m_Manager.CurrentProcedure(), m_Manager.GetProcedure<ProcedureMain>());
    m_Manager.Shutdown();
    EXPECT_EQ(m_Journal, (Journal{
                             "launch init", "preload init", "main init",  //
                             "launch enter", "launch update", "launch leave", "preload enter",
                             "preload update",                                    // 0.25 s in preload
                             "preload update", "preload leave", "main enter",     // 0.5 s: moves on
                             "main update",                                       //
                             "main leave shutdown", "launch destroy", "preload destroy", "main destroy",
                         }));
    EXPECT_TRUE(m_Log.Errors().empty());
}

TEST_F(ProcedureManagerTest, StateTimeCountsScaledTimeSinceEnter) {
    m_Manager.StartProcedure<ProcedureLaunch>();
    m_Manager.Update(0.1f, 0.1f);  // launch -> preload, time restarts
    EXPECT_FLOAT_EQ(m_Manager.CurrentProcedureTime(), 0.0f);
    m_Manager.Update(0.0f, 0.2f);  // paused game: real time passes, state time does not
    // Preload has now counted 0.0 + 0.2 s, still below the 0.5 s at which it would move on and
    // restart the time.
    m_Manager.Update(0.2f, 0.2f);
    EXPECT_FLOAT_EQ(m_Manager.CurrentProcedureTime(), 0.2f);
}

TEST_F(ProcedureManagerTest, RefusedStartsAndChangesAreLoggedAndChangeNothing) {
    EXPECT_FALSE(m_Manager.StartProcedure<ProcedureUnused>());  // not held
    ASSERT_TRUE(m_Manager.StartProcedure<ProcedureLaunch>());
    EXPECT_FALSE(m_Manager.StartProcedure<ProcedureMain>());  // already running
    m_Manager.GetProcedure<ProcedureMain>()->ChangeProcedure<ProcedurePreload>();  // main is not current
    EXPECT_EQ(m_Manager.CurrentProcedure(), m_Manager.GetProcedure<ProcedureLaunch>());
    // One error for each of the three refusals: the type not held, the second start and the change
    // asked by main.
    EXPECT_EQ(m_Log.Errors().size(), 3u);
    EXPECT_FALSE(m_Manager.HasProcedure<ProcedureUnused>());
}

TEST(FsmData, ValuesKeepTheirType) {
    FsmData data;
    data.Set<int>("Count", 3);
    data.Set<std::string>("Name", "Snake_01");
    // A second Set under the same name replaces the value.
    data.Set<int>("Count", 4);
    ASSERT_NE(data.Get<int>("Count"), nullptr);
    EXPECT_EQ(*data.Get<int>("Count"), 4);
    // Asking for another type answers null; the stored int is not converted.
    EXPECT_EQ(data.Get<float>("Count"), nullptr);
    EXPECT_EQ(*data.Get<std::string>("Name"), "Snake_01");
    EXPECT_TRUE(data.Remove("Name"));
    EXPECT_FALSE(data.Has("Name"));
    EXPECT_FALSE(data.Remove("Name"));
}

}  // namespace
}  // namespace appfw
