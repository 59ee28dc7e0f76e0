// The UI component: the stacking rules of a group (cover, reveal, pause, resume, depths) for a table of
// open, close and refocus sequences, a close during the load, instance reuse and reserve, and refused
// openings.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/appfw/resource/TemplateInstancePool.h"
#include "runtime/appfw/ui/OpenUIFormEvents.h"
#include "runtime/appfw/ui/UIComponent.h"
#include "runtime/engine/assets/AssetPaths.h"
#include "tests/runtime/appfw/TemplateTestWorld.h"

namespace appfw {
namespace {

using CallLogs = std::map<std::string, std::vector<std::string>>;  // by form template name

// Forms are created from templates and hold no pointer to the test, so they write their calls to
// this one static map and the tests read it back. It outlives each fixture and has to be cleared
// before use. Looking up a name with [] adds an empty entry, which matters when whole maps are
// compared.
CallLogs& FormLogs() {
    static CallLogs logs;
    return logs;
}

// Writes down each life-cycle call in the order it arrives. Open, close, pause and resume also
// pass through UIFormLogic, and are recorded after the base class has done its part; the other
// overrides only record.
class RecordingForm : public engine::Behaviour<RecordingForm, UIFormLogic> {
public:
    void OnInit(const std::any& userData) override { Record("Init"); }
    void OnRecycle() override { Record("Recycle"); }
    void OnOpen(const std::any& userData) override {
        UIFormLogic::OnOpen(userData);
        Record("Open");
    }
    void OnClose(bool isShutdown, const std::any& userData) override {
        UIFormLogic::OnClose(isShutdown, userData);
        // The two spellings let a test tell a close by Shutdown from an ordinary CloseUIForm.
        Record(isShutdown ? "Close(shutdown)" : "Close");
    }
    void OnPause() override {
        UIFormLogic::OnPause();
        Record("Pause");
    }
    void OnResume() override {
        UIFormLogic::OnResume();
        Record("Resume");
    }
    void OnCover() override { Record("Cover"); }
    void OnReveal() override { Record("Reveal"); }
    void OnRefocus(const std::any& userData) override { Record("Refocus"); }
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override { Record("Update"); }
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override {
        // "Depth 2/1" is a form at place 1, the bottom, of a group at depth 2.
        Record("Depth " + std::to_string(uiGroupDepth) + "/" + std::to_string(depthInUIGroup));
    }

private:
    void Record(const std::string& call) const {
        // The key is the file name without folder or extension, so FormAsset("A") is logged under
        // "A". Two instances of one asset share a list, and their calls are mixed in it.
        FormLogs()[std::string(engine::AssetFileStem(UIFormAssetName()))].push_back(call);
    }
};

// Templates are added, preloaded and opened by this same path, so all of them must build it here.
std::string FormAsset(const std::string& name) { return "Assets/GameMain/QKResources/UI/" + name + ".template"; }

class UIComponentTest : public ::testing::Test, protected testing::TemplateTestWorld {
protected:
    // The log is cleared first because it still holds the calls of earlier tests. "NoLogic" is
    // added without a component to provide a template that loads but cannot become a form.
    UIComponentTest() {
        FormLogs().clear();
        m_Registry.Register<RecordingForm>("RecordingForm");
        for (const char* name : {"A", "B", "C"}) AddTemplate(FormAsset(name), "RecordingForm");
        AddTemplate(FormAsset("NoLogic"));
        ResetUI();
        // Events reach these handlers when m_Events.Update runs, so a test must call it before
        // reading m_Opened or m_Failed. The casts are valid because each handler is subscribed
        // under the id of the type it casts to.
        m_Events.Subscribe(OpenUIFormSuccessEventArgs::EventId, [this](EventSender, const GameEventArgs& e) {
            m_Opened.push_back(static_cast<const OpenUIFormSuccessEventArgs&>(e).SerialId);
        });
        m_Events.Subscribe(OpenUIFormFailureEventArgs::EventId, [this](EventSender, const GameEventArgs& e) {
            const auto& failure = static_cast<const OpenUIFormFailureEventArgs&>(e);
            m_Failed.push_back(std::to_string(failure.SerialId) + ": " + failure.ErrorMessage);
        });
    }

    UIComponent& UI() { return *m_UI; }
    // A fresh component (and instance pool) with the group "Main" at depth 2.
    void ResetUI() {
        // The old component has to go before the new one is built on the same object pools. With
        // the assignment alone, the new one would be constructed while the old one still existed.
        m_UI.reset();
        m_UI = std::make_unique<UIComponent>(m_Events, m_ObjectPools, *m_Resources, m_Registry,
                                             m_InstanceRoot.transform());
        m_UI->AddUIGroup("Main", 2);
    }

    // "open A", "open A pause", "close A", "refocus A", "pause group", "depth 5", "update".
    void Run(const std::string& step) {
        // Missing words leave their strings empty, so "open A" has no flag and does not pause the
        // form below. In "pause group" the second word is read but not used.
        std::istringstream words(step);
        std::string verb, name, flag;
        words >> verb >> name >> flag;
        UIGroup& group = *UI().GetUIGroup("Main");
        if (verb == "open") {
            // The serial id is kept under the form's name for later close and refocus steps.
            // Opening the same name twice in one sequence would lose the first id.
            m_Serials[name] = UI().OpenUIForm(FormAsset(name), "Main", 0, flag == "pause");
        } else if (verb == "close") {
            // A failed ASSERT here leaves only Run; the calling test carries on with its next
            // step.
            ASSERT_TRUE(UI().CloseUIForm(m_Serials[name]));
        } else if (verb == "refocus") {
            // The form must already be open, since the result of GetUIForm is dereferenced without
            // a check.
            ASSERT_TRUE(UI().RefocusUIForm(*UI().GetUIForm(m_Serials[name])));
        } else if (verb == "pause") {
            group.SetPause(true);
        } else if (verb == "depth") {
            group.SetDepth(std::stoi(name));
        } else if (verb == "update") {
            UI().Update(0.1f, 0.1f);
        }
    }

    // A reference to an object made in m_Scene; every component built by ResetUI gets the same
    // root.
    engine::GameObject& m_InstanceRoot = m_Scene.CreateGameObject("UI Form Instances");
    std::unique_ptr<UIComponent> m_UI;
    // Serial id of the latest opening, by form name.
    std::map<std::string, int> m_Serials;
    // Serial ids from the success events, in order of arrival.
    std::vector<int> m_Opened;
    // One entry per failure event, written as the serial id, a colon and the message.
    std::vector<std::string> m_Failed;
};

// Each case compares only what its last step caused. When pausing form B closes over A, B gets
// Cover, Pause, Close and Recycle, and A, now on top, gets its depth, Resume and Reveal. Depth is
// reported again even when it has not changed: A hears "Depth 2/1" once more when B opens above
// it.
TEST_F(UIComponentTest, FormsStackCoverAndPauseInTheirGroup) {
    const struct {
        const char* name;
        std::vector<std::string> steps;
        CallLogs lastStep;  // the calls each form got from the last step
    } cases[] = {
        {"the first form is resumed and revealed", {"open A"},
         {{"A", {"Init", "Open", "Depth 2/1", "Resume", "Reveal"}}}},
        {"a form opened on top covers the one below", {"open A", "open B"},
         {{"A", {"Depth 2/1", "Cover"}}, {"B", {"Init", "Open", "Depth 2/2", "Resume", "Reveal"}}}},
        {"a pausing form also pauses the one below", {"open A", "open B pause"},
         {{"A", {"Depth 2/1", "Cover", "Pause"}}, {"B", {"Init", "Open", "Depth 2/2", "Resume", "Reveal"}}}},
        {"closing the top form resumes and reveals the next", {"open A", "open B pause", "close B"},
         {{"A", {"Depth 2/1", "Resume", "Reveal"}}, {"B", {"Cover", "Pause", "Close", "Recycle"}}}},
        {"closing a covered form leaves the top form in place", {"open A", "open B", "close A"},
         {{"A", {"Pause", "Close", "Recycle"}}, {"B", {"Depth 2/1"}}}},
        {"forms above the pausing one are only covered", {"open A", "open B pause", "open C"},
         {{"A", {"Depth 2/1"}}, {"B", {"Depth 2/2", "Cover"}}, {"C", {"Init", "Open", "Depth 2/3", "Resume", "Reveal"}}}},
        {"refocus brings a covered form back on top", {"open A", "open B", "refocus A"},
         {{"A", {"Depth 2/2", "Reveal", "Refocus"}}, {"B", {"Depth 2/1", "Cover"}}}},
        {"a paused group pauses every form", {"open A", "pause group"}, {{"A", {"Depth 2/1", "Cover", "Pause"}}}},
        {"a new group depth reaches every form", {"open A", "open B", "depth 5"},
         {{"A", {"Depth 5/1"}}, {"B", {"Depth 5/2"}}}},
        {"updates stop at the first paused form", {"open A", "open B pause", "update"}, {{"B", {"Update"}}}},
        {"unpaused forms are updated from the top down", {"open A", "open B", "update"},
         {{"A", {"Update"}}, {"B", {"Update"}}}},
    };
    // With the templates loaded, OpenUIForm opens the form at once. Run does not pump loads, so
    // otherwise the calls would not fall within the step that opened the form.
    for (const char* name : {"A", "B", "C"}) Preload(FormAsset(name));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& step : c.steps) {
            // Clearing before every step, not after, leaves just the last step's calls for the
            // comparison.
            FormLogs().clear();
            Run(step);
        }
        // The whole map is compared, so a form that should hear nothing must have no entry. In the
        // update case with a pausing B, a single call to A would fail the test.
        EXPECT_EQ(FormLogs(), c.lastStep);
        // The next case starts with no open forms. Calls made while the old component is torn down
        // are wiped before that case's first step.
        ResetUI();
    }
}

// The asset is deliberately not preloaded, so the opening is still waiting when it is closed.
// Closing counts as a success for a loading form too.
TEST_F(UIComponentTest, ClosingAFormWhileItLoadsCancelsTheOpening) {
    const int serialId = UI().OpenUIForm(FormAsset("A"), "Main");
    EXPECT_TRUE(UI().IsLoadingUIForm(serialId));
    EXPECT_TRUE(UI().IsLoadingUIForm(FormAsset("A")));
    EXPECT_FALSE(UI().HasUIForm(serialId));
    EXPECT_TRUE(UI().CloseUIForm(serialId));
    EXPECT_FALSE(UI().IsLoadingUIForm(serialId));

    // The load is still carried through after the cancel, to show that its late result neither
    // creates a form nor raises a success event.
    ASSERT_TRUE(PumpLoads());
    m_Events.Update();
    EXPECT_FALSE(UI().HasUIForm(FormAsset("A")));
    EXPECT_TRUE(m_Opened.empty());
    EXPECT_TRUE(FormLogs().empty());
    EXPECT_FALSE(UI().CloseUIForm(serialId));  // neither loading nor open any more
}

TEST_F(UIComponentTest, AClosedInstanceIsReopenedWithoutASecondInit) {
    const int first = UI().OpenUIForm(FormAsset("A"), "Main", 0, false, 7);
    ASSERT_TRUE(PumpLoads());
    // This pointer is used again after the close, which works because the closed instance is kept
    // for reuse rather than destroyed.
    UIFormLogic* form = UI().GetUIForm(first);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Name(), "A(Clone)");
    EXPECT_EQ(form->transform().Parent(), UI().GetUIGroup("Main")->Object());
    ASSERT_TRUE(UI().CloseUIForm(*form));
    // A closed form is no longer valid for the component, although the object behind it still
    // exists and is merely inactive.
    EXPECT_FALSE(UI().IsValidUIForm(form));
    EXPECT_FALSE(form->gameObject().ActiveSelf());

    // No loads are pumped here: the asset is loaded and an idle instance is waiting. The serial id
    // is new even though the instance is not, so the old id finds nothing.
    const int second = UI().OpenUIForm(FormAsset("A"), "Main");
    EXPECT_NE(second, first);
    EXPECT_EQ(UI().GetUIForm(second), form);  // the same instance, opened at once
    EXPECT_EQ(UI().GetUIForm(first), nullptr);
    EXPECT_TRUE(form->gameObject().ActiveSelf());
    EXPECT_TRUE(UI().IsValidUIForm(form));
    // A reference, not a copy: it also shows the calls recorded further down, including those from
    // Shutdown. Entries of a std::map stay in place when others are added.
    const std::vector<std::string>& calls = FormLogs()["A"];
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Init"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Open"), 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Recycle"), 1);

    // With the one instance open, a further opening of the asset makes a second instance.
    const int third = UI().OpenUIForm(FormAsset("A"), "Main");
    ASSERT_NE(UI().GetUIForm(third), nullptr);
    EXPECT_NE(UI().GetUIForm(third), form);
    // The form opened last comes first in the list.
    EXPECT_EQ(UI().GetUIForms(FormAsset("A")), (std::vector<UIFormLogic*>{UI().GetUIForm(third), form}));
    m_Events.Update();
    // All three openings report success, the reused instance included.
    EXPECT_EQ(m_Opened, (std::vector<int>{first, second, third}));

    // Shutdown closes the forms still open with the shutdown flag set, and recycles them after
    // that.
    UI().Shutdown();
    EXPECT_EQ(FormLogs()["A"].back(), "Recycle");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Close(shutdown)"), calls.end());
    EXPECT_EQ(UI().GetAllLoadedUIForms(), std::vector<UIFormLogic*>{});
}

// ReserveUIForm returns how many instances it made: none before the template is loaded, then two,
// then none because both already exist.
TEST_F(UIComponentTest, ReservedInstancesOpenWithoutANewInstanceAndOutliveReleases) {
    EXPECT_EQ(UI().ReserveUIForm(FormAsset("A"), 2), 0);  // not loaded yet
    Preload(FormAsset("A"));
    EXPECT_EQ(UI().ReserveUIForm(FormAsset("A"), 2), 2);
    EXPECT_EQ(UI().ReserveUIForm(FormAsset("A"), 2), 0);  // nothing is missing
    EXPECT_EQ(UI().InstanceCapacity(), std::numeric_limits<int>::max());  // unlimited stays unlimited
    // Zero expiry and zero capacity leave the pool no reason to keep an idle instance, so only the
    // reservation can hold the two in place.
    UI().SetInstanceExpireTime(0.0f);
    UI().SetInstanceCapacity(0);
    ObjectPool<TemplateInstanceObject>& pool = *m_ObjectPools.GetObjectPool<TemplateInstanceObject>("UI Instance Pool");
    EXPECT_EQ(pool.Count(), 2);
    EXPECT_TRUE(FormLogs()["A"].empty());  // no life-cycle call before the first open

    const int first = UI().OpenUIForm(FormAsset("A"), "Main");
    const int second = UI().OpenUIForm(FormAsset("A"), "Main");
    ASSERT_NE(UI().GetUIForm(first), nullptr);
    ASSERT_NE(UI().GetUIForm(second), nullptr);
    // The count stays at two with both forms open, so it includes instances in use and shows that
    // no third was made.
    EXPECT_EQ(pool.Count(), 2);
    const std::vector<std::string>& calls = FormLogs()["A"];
    // Init was put off by the reservation and now runs once for each instance, at its first open.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Init"), 2);
    ASSERT_TRUE(UI().CloseUIForm(first));
    ASSERT_TRUE(UI().CloseUIForm(second));
    // Both instances are idle at this point, so this release would drop them if they were not
    // reserved.
    pool.Release();
    EXPECT_EQ(pool.Count(), 2);
}

// Even a refused opening returns a serial id, and the failure event carries the same one, so a
// caller can match the two.
TEST_F(UIComponentTest, RefusedAndFailedOpeningsReportFailureWithTheirSerialId) {
    const struct {
        const char* name;
        std::string asset;
        const char* group;
        // The load error is itself quoted inside the message and ends with a quoted path, hence
        // the two quotes before the final full stop.
        std::string error;
    } cases[] = {
        {"unknown group", FormAsset("A"), "Nowhere", "UI group 'Nowhere' is not exist."},
        {"template without form logic", FormAsset("NoLogic"), "Main",
         "UI form '" + FormAsset("NoLogic") + "' can not get UI form logic."},
        {"missing template", FormAsset("Missing"), "Main",
         "Load UI form failure, asset name '" + FormAsset("Missing") + "', error message 'missing asset '" +
             FormAsset("Missing") + "''."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_Failed.clear();
        const int serialId = UI().OpenUIForm(c.asset, c.group);
        // Needed for the two cases that fail only once the load has run; the unknown group is
        // refused without needing one.
        ASSERT_TRUE(PumpLoads());
        m_Events.Update();
        // Comparing the whole list also rules out a second report for the same opening.
        EXPECT_EQ(m_Failed, std::vector<std::string>{std::to_string(serialId) + ": " + c.error});
        EXPECT_FALSE(UI().HasUIForm(serialId));
    }
    EXPECT_EQ(UI().GetUIGroup("Main")->UIFormCount(), 0);
    EXPECT_FALSE(m_Log.Errors().empty());
}

}  // namespace
}  // namespace appfw
