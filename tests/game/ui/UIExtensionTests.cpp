// Forms by id in the game's UI component: no double open, refusals with their warnings, the "Third"
// group's one form at a time (freed by every way a form leaves, a failed load included) and the
// awaitable open's outcomes, and the layout choice's answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/ui/UIFormAssets.h"
#include "runtime/appfw/ui/UIGroup.h"
#include "tests/game/ui/FormTestWorld.h"

namespace qk::main {
namespace {

using testing::FormFile;
using testing::FormTemplate;
using testing::FormTestWorld;

// UnlockForm and PopNotice are the "Third" forms; PopNotice's template is broken, so its loads fail.
testing::AssetOverlay::Files Templates() {
    // A well-formed template lets a form open once the world settles. PopNotice's text is
    // malformed but still present as an asset, so its open is accepted first and fails later,
    // during the load.
    return {{FormFile("Home", "UnlockForm"), FormTemplate(0)},
            {FormFile("Home", "PopNotice"), "{ not a template"},
            {FormFile("Home", "SignInForm"), FormTemplate(0)},
            {FormFile("Home", "GradeForm"), FormTemplate(0)}};
}

// gtest builds a new fixture object for each test, so forms opened and log lines written in one
// test's world are not carried into the next one.
class UIExtensionTest : public ::testing::Test {
protected:
    FormTestWorld m_World{Templates()};
};

// A refusal shows up twice, as an empty result for the caller and as a log line for the
// maintainer, so most checks below come in such pairs.
TEST_F(UIExtensionTest, AnOpenFormIsNotOpenedTwiceAndRefusalsSayWhy) {
    ASSERT_TRUE(m_World.Open(UIFormId::SignInForm, 1).has_value());
    UGuiForm* form = m_World.Form(UIFormId::SignInForm);
    ASSERT_NE(form, nullptr);
    // Kept as a number because a reopened form would get another serial id. Comparing it later
    // proves that the same instance survived the second open.
    const int serialId = form->SerialId();
    EXPECT_FALSE(m_World.Open(UIFormId::SignInForm, 2).has_value());
    EXPECT_EQ(m_World.Form(UIFormId::SignInForm)->SerialId(), serialId) << "the open instance is left alone";
    EXPECT_EQ(UIExtension::GetUIForms(m_World.UI(), UIFormId::SignInForm).size(), 1u);
    // The optional group name narrows the search. SignInForm sits in "Second", so asking for it in
    // "Third" or in an unknown group gives false.
    EXPECT_TRUE(UIExtension::HasUIForm(m_World.UI(), UIFormId::SignInForm, "Second"));
    EXPECT_FALSE(UIExtension::HasUIForm(m_World.UI(), UIFormId::SignInForm, "Third"));
    EXPECT_FALSE(UIExtension::HasUIForm(m_World.UI(), UIFormId::SignInForm, "NoSuchGroup"));

    // GradeForm also goes to "Second", which now holds two forms. "Third" is empty, so the total
    // without a group name is 2 + 0 = 2.
    m_World.Open(UIFormId::GradeForm);
    EXPECT_EQ(UIExtension::GetIUIGroup(m_World.UI()), 2) << "Second and Third together";
    EXPECT_EQ(UIExtension::GetIUICount(m_World.UI(), "NoSuchGroup"), 0);
    EXPECT_EQ(UIExtension::GetIUIGroup(m_World.UI(), "Second"), 2);
    EXPECT_EQ(UIExtension::GetIUIGroup(m_World.UI(), "NoSuchGroup"), 0);
    EXPECT_TRUE(m_World.Log().Has(engine::LogType::Error, "UI group 'NoSuchGroup' does not exist"));

    // An id without a table row is refused with an empty result and a warning that names the
    // number.
    EXPECT_FALSE(UIExtension::OpenUIForm(m_World.UI(), 99999, {}).has_value());
    EXPECT_TRUE(m_World.Log().Has(engine::LogType::Warning, "Can not load UI form '99999' from data table."));
    // SettingForm was not opened in this test, so there is nothing to close and the call ends in a
    // warning.
    UIExtension::CloseUIForm(m_World.UI(), UIFormId::SettingForm);
    EXPECT_TRUE(m_World.Log().Has(engine::LogType::Warning, "Can not close UI form 'SettingForm'"));
#ifndef SNAKE_DEV_TOOLS
    // The developer panel has no template in a default build.
    EXPECT_FALSE(m_World.Open(UIFormId::GMForm).has_value()) << "a form whose template is not shipped";
    EXPECT_TRUE(m_World.Log().Has(engine::LogType::Warning, "Can not open UI form 'GMForm': its template"));
    // The template is looked for before loading starts, so the refusal leaves a warning and no
    // error from a failed load.
    EXPECT_FALSE(m_World.Log().HasError({"GMForm"})) << "no load is tried";
#endif
}

// The cases share one world, so every round has to end with the "Third" group free again, or the
// next round's first open would be refused.
TEST_F(UIExtensionTest, TheThirdGroupShowsOneFormAtATimeWhateverWayItLeaves) {
    struct Case {
        const char* name;
        UIFormId first;
        // A plain function pointer, so the lambdas cannot capture anything and get the world as
        // their argument.
        void (*leave)(FormTestWorld& world);
    };
    const Case cases[] = {
        {"closed by id", UIFormId::UnlockForm,
         [](FormTestWorld& w) { UIExtension::CloseUIForm(w.UI(), UIFormId::UnlockForm); }},
        {"closed by itself", UIFormId::UnlockForm, [](FormTestWorld& w) { w.Form(UIFormId::UnlockForm)->Close(true); }},
        {"closed with all the others", UIFormId::UnlockForm, [](FormTestWorld& w) { w.UI()->CloseAllLoadedUIForms(); }},
        {"failed to load", UIFormId::PopNotice, [](FormTestWorld& w) { w.Settle(); }},
    };
    for (const Case& c : cases) {
        // Opened through UIExtension without settling, so the load is still pending below. The
        // group counts as taken from the request on, not from the moment the form appears.
        ASSERT_TRUE(UIExtension::OpenUIForm(m_World.UI(), c.first, {}).has_value()) << c.name;
        EXPECT_TRUE(UIExtension::IsShowForm()) << c.name;
        EXPECT_FALSE(UIExtension::OpenUIForm(m_World.UI(), UIFormId::PopNotice, {}).has_value())
            << c.name << ": a second Third form waits for none";
        m_World.Settle();
        // PopNotice never becomes a form because its load fails in the Settle above, so only
        // UnlockForm can be checked for here.
        if (c.first == UIFormId::UnlockForm) {
            ASSERT_NE(m_World.Form(UIFormId::UnlockForm), nullptr) << c.name;
        }
        c.leave(m_World);
        // IsShowForm takes no component, so it answers from shared state. A way of leaving that
        // did not clear that state would block later "Third" forms.
        EXPECT_FALSE(UIExtension::IsShowForm()) << c.name;
        ASSERT_TRUE(m_World.Open(UIFormId::UnlockForm).has_value()) << c.name << ": the next Third form opens";
        UIExtension::CloseUIForm(m_World.UI(), UIFormId::UnlockForm);
    }
}

TEST_F(UIExtensionTest, TheAwaitableOpenAlwaysEnds) {
    // The task is const, yet its status moves from not done to Opened after Settle, so a caller
    // can keep it and ask again later.
    const UIFormTask opened = UIExtension::AwaitOpenUIForm(m_World.UI(), UIFormId::SignInForm, {});
    EXPECT_FALSE(opened.IsDone()) << "the template loads first";
    m_World.Settle();
    EXPECT_EQ(opened.GetStatus(), UIFormTask::Status::Opened);
    EXPECT_EQ(opened.Form(), m_World.Form(UIFormId::SignInForm));

    // A refused open has ended by the time the call returns, so no Settle is needed before reading
    // its status.
    const UIFormTask refused = UIExtension::AwaitOpenUIForm(m_World.UI(), UIFormId::SignInForm, {});
    EXPECT_EQ(refused.GetStatus(), UIFormTask::Status::Failed) << "an open form is not opened again";
    EXPECT_EQ(refused.Error(), "not opened");

    // GradeForm's load is still pending when the next awaitable open starts. That ends the earlier
    // task with "replaced" at once, although the two calls ask for different forms.
    const UIFormTask replaced = UIExtension::AwaitOpenUIForm(m_World.UI(), UIFormId::GradeForm, {});
    const UIFormTask failed = UIExtension::AwaitOpenUIForm(m_World.UI(), UIFormId::PopNotice, {});
    EXPECT_EQ(replaced.Error(), "replaced");
    m_World.Settle();
    EXPECT_EQ(failed.GetStatus(), UIFormTask::Status::Failed);
    EXPECT_NE(failed.Error().find("PopNotice"), std::string::npos) << failed.Error();
}

TEST_F(UIExtensionTest, TheLayoutChoiceIsCheckedOncePerAnswerAndAFormsPathStaysAsItWas) {
    // Counts over the whole log, which grows from case to case, so callers compare the count
    // before and after.
    const auto warnings = [this](std::string_view text) {
        int count = 0;
        for (const auto& line : m_World.Log().Lines())
            if (line.Type == engine::LogType::Warning && line.Message.find(text) != std::string::npos) ++count;
        return count;
    };
    constexpr int kSignIn = static_cast<int>(UIFormId::SignInForm);
    const std::string own = *UIExtension::GetUIFormAsset(kSignIn);
    // Bound to the stored path instead of copied, so a later change made in place would show
    // against the copy in own.
    const std::string& opened = UIFormAssets::Of(*UIExtension::GetUIFormInfo(kSignIn)).path;
    // Shared with the choice, which outlives the test.
    const auto answer = std::make_shared<std::string>();
    // An empty answer means the form's own layout, which is also what other forms get here.
    // kSignIn is a compile-time constant and needs no capture.
    UIExtension::SetLayoutChoice([answer](int uiFormId) { return uiFormId == kSignIn ? *answer : std::string(); });
    // A rejected answer falls back to SignInForm. The last case repeats the first, to show that an
    // accepted answer works again after rejected ones.
    const struct {
        const char* answer;
        const char* layout;   // what the form opens
        const char* warning;  // logged once for the answer, however often the form is looked up
    } cases[] = {
        {"GradeForm", "GradeForm", nullptr},
        {"NoSuchLayout", "SignInForm", "is not among the assets"},
        {"../GradeForm", "SignInForm", "is not a plain name"},
        {"", "SignInForm", nullptr},
        {"GradeForm", "GradeForm", nullptr},
    };
    for (const auto& c : cases) {
        *answer = c.answer;
        const int before = c.warning ? warnings(c.warning) : 0;
        // Three rounds of two look-ups ask six times for the same answer, yet "NoSuchLayout" may
        // raise its warning count by just one.
        for (int lookUp = 0; lookUp < 3; ++lookUp) {
            EXPECT_EQ(UIExtension::GetUIFormLayout(*UIExtension::GetUIFormInfo(kSignIn)), c.layout) << c.answer;
            EXPECT_EQ(UIExtension::GetUIFormAsset(kSignIn), "Assets/" + FormFile("Home", c.layout)) << c.answer;
        }
        if (c.warning) {
            EXPECT_EQ(warnings(c.warning), before + 1) << c.answer;
        }
        EXPECT_EQ(opened, own) << "a path handed out earlier still says what it said";
    }
    // The last answer still stands, so SignInForm now opens with GradeForm's layout and must still
    // be found under its own id.
    EXPECT_TRUE(UIExtension::HasUIFormTemplate(UIFormId::SignInForm));
    ASSERT_TRUE(m_World.Open(UIFormId::SignInForm).has_value());
    EXPECT_NE(UIExtension::GetUIForm(m_World.UI(), UIFormId::SignInForm), nullptr);
}

}  // namespace
}  // namespace qk::main
