// The pop-up animation on real time (it runs while the game is paused), its close once after 0.3 s
// (a double tap closes once, a close cancels it, so a quick reopen is not closed by a stale timer), and
// the UI entities of a form: drawn above it while attached, back to their own orders when they leave;
// the host form binds one name only.
#include <gtest/gtest.h>

#include "game/ui/AttachEntityUI.h"
#include "game/ui/BaseFormShowAni.h"
#include "game/ui/QKHFUGuiForm.h"
#include "game/ui/UIEntity.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/appfw/reference/ReferencePool.h"
#include "runtime/engine/render/ParticleEffect.h"
#include "runtime/engine/time/Time.h"
#include "runtime/engine/ui/Canvas.h"
#include "tests/game/ui/FormTestWorld.h"

namespace qk::main {
namespace {

using testing::FormFile;
using testing::FormTemplate;

// Opens forms from small templates in a started game and follows what hangs on a form's life: the
// delayed close of its pop-up animation, the name its host is bound to, and the sorting orders of
// attached entities. Templates() lays the forms and one entity over the build's assets, and the
// fixture starts a fresh world with them for each test. The tests then advance it by frames, since
// loading and timers need them. A form has to be open before Ani() or ScaleOf() is used, as both
// dereference it unchecked.
constexpr const char* kEntityAsset = "Assets/GameMain/QKResources/Entity/UI/TestUIEntity.template";

// Both strings begin with a comma because FormTemplate appends them to lists that already have
// entries. The component's fields refer to the nodes by name, so the names in the two strings must
// match.
std::string PopUp(bool isScale) {
    const std::string ani = std::string(R"(, {"type": "BaseFormShowAni", "fields": {"mIsScale": )") +
                            (isScale ? "true" : "false") +
                            R"(, "mTitle": "TitleNode", "mBtnClose": "CloseNode", "mContent": "BodyNode"}})";
    // The title's own scale is 2 instead of the default 1, so a test can see that the entrance
    // ends at a part's own scale and not at a fixed one.
    const std::string parts = R"(,
    {"name": "TitleNode", "transform": {"scale": 2}}, {"name": "CloseNode"}, {"name": "BodyNode"})";
    return FormTemplate(0, "9990001", "UGuiForm", ani, parts);
}

// The paths belong to rows of the form table, so opening by UIFormId loads these contents. The
// entity's orders, 3 and 4, are neither zero nor equal, which tells a shifted order from a
// replaced one.
testing::AssetOverlay::Files Templates() {
    return {{FormFile("Home", "SignInForm"), PopUp(true)},
            {FormFile("Home", "GradeForm"), PopUp(false)},
            {FormFile("Home", "SettingForm"), FormTemplate(0, "9990001", "AttachEntityUI")},
            {FormFile("Home", "StatisticsForm"), FormTemplate(0, "9990001", "QKHFUGuiForm")},
            {"GameMain/QKResources/Entity/UI/TestUIEntity.template",
             R"({"name": "Badge", "rectTransform": {}, "components": [{"type": "Canvas", "fields": {"sortingOrder": 3}}],
                 "children": [{"name": "Sparks", "components": [{"type": "ParticleEffect",
                   "fields": {"sortingOrder": 4, "playOnAwake": false}}]}]})"}};
}

class FormShowAniTest : public ::testing::Test {
protected:
    // The time scale is static and outlives the test; left at 0 it would hold up scaled time in
    // the tests that follow. TearDown runs after a failed ASSERT as well.
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }
    BaseFormShowAni& Ani(UIFormId id) { return *m_World.Form(id)->GetComponent<BaseFormShowAni>(); }
    engine::Vector3 ScaleOf(UIFormId id, const char* part) {
        return m_World.Form(id)->transform().Find(part)->LocalScale();
    }

    testing::FormTestWorld m_World{Templates()};
};

TEST_F(FormShowAniTest, PopsInAndClosesOnceOnRealTime) {
    engine::Time::SetTimeScale(0.0f);
    m_World.Open(UIFormId::SignInForm);
    // Open runs frames while it settles, so the title may have grown a little already; hence less
    // than 2 and not exactly zero.
    EXPECT_LT(ScaleOf(UIFormId::SignInForm, "TitleNode").x, 2.0f) << "the entrance starts from zero";
    m_World.Frames(25);
    EXPECT_EQ(ScaleOf(UIFormId::SignInForm, "TitleNode"), engine::Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(ScaleOf(UIFormId::SignInForm, "BodyNode"), engine::Vector3(1.0f, 1.0f, 1.0f));

    int closes = 0;
    const auto close = [this, &closes] {
        ++closes;
        m_World.Form(UIFormId::SignInForm)->Close(true);
    };
    Ani(UIFormId::SignInForm).PlayClose(close);
    Ani(UIFormId::SignInForm).PlayClose(close);  // a double tap
    // These ten frames end before the 0.3 s are over and the next fifteen pass them, so the count
    // shows both the wait and the single run.
    m_World.Frames(10);
    EXPECT_EQ(closes, 0);
    m_World.Frames(15);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(UIExtension::HasUIForm(m_World.UI(), UIFormId::SignInForm));
}

TEST_F(FormShowAniTest, AClosedPopUpIsNotClosedAgainByItsTimer) {
    struct Case {
        const char* name;
        UIFormId form;
        bool closeByIdFirst;  // closed from elsewhere before the timer, then reopened at once
        int expectedRuns;
    };
    const Case cases[] = {
        {"a close cancels the pending one", UIFormId::SignInForm, true, 0},
        {"without the scale animation the action still runs", UIFormId::GradeForm, false, 1},
    };
    for (const Case& c : cases) {
        m_World.Open(c.form);
        m_World.Frames(20);
        int runs = 0;
        // The action holds a reference to runs, which lives for one pass of the loop; the thirty
        // frames below see the timer out before that ends.
        Ani(c.form).PlayClose([this, &runs, form = c.form] {
            ++runs;
            UIExtension::CloseUIForm(m_World.UI(), form);
        });
        if (c.closeByIdFirst) {
            // Both calls fall within the 0.3 s. A timer that survived them would close the
            // reopened form, because the action finds it by the same id.
            UIExtension::CloseUIForm(m_World.UI(), c.form);
            m_World.Open(c.form);
        } else {
            EXPECT_EQ(ScaleOf(c.form, "TitleNode"), engine::Vector3(2.0f, 2.0f, 2.0f)) << c.name << ": no animation";
        }
        m_World.Frames(30);
        EXPECT_EQ(runs, c.expectedRuns) << c.name;
        // One flag serves both cases: the reopened form must still be there, the one closed by its
        // action must be gone.
        EXPECT_EQ(UIExtension::HasUIForm(m_World.UI(), c.form), c.closeByIdFirst) << c.name;
        if (UIExtension::HasUIForm(m_World.UI(), c.form)) UIExtension::CloseUIForm(m_World.UI(), c.form);
    }
}

// A second name neither replaces the first nor closes the form, and a name alone puts no instance
// behind the host.
TEST_F(FormShowAniTest, TheHostFormTakesTheFirstNameOnly) {
    m_World.Open(UIFormId::StatisticsForm);
    auto* host = dynamic_cast<QKHFUGuiForm*>(m_World.Form(UIFormId::StatisticsForm));
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->HotfixUGuiFormName().empty());
    host->OnHotfixInit("StatisticsLogic", {});
    host->OnHotfixInit("OtherLogic", {});
    EXPECT_EQ(host->HotfixUGuiFormName(), "StatisticsLogic") << "a later name does not rebind the host";
    EXPECT_TRUE(UIExtension::HasUIForm(m_World.UI(), UIFormId::StatisticsForm));
    EXPECT_EQ(host->GetHotfixInstance(), nullptr);
}

// An attached entity draws at the form's depth plus its own order: 20100 + 3 = 20103 for the
// canvas, 20100 + 4 = 20104 for the particles. Leaving has to undo exactly that shift, or the
// orders would climb with each attachment.
TEST_F(FormShowAniTest, UIEntitiesDrawAboveTheirFormAndLeaveWithTheirOwnOrders) {
    m_World.Open(UIFormId::SettingForm);
    auto* form = dynamic_cast<AttachEntityUI*>(m_World.Form(UIFormId::SettingForm));
    ASSERT_NE(form, nullptr);
    const int formOrder = form->Depth();
    EXPECT_EQ(formOrder, 20100);

    auto* data = appfw::ReferencePool::Acquire<UIEntityData>();
    data->SetEntityId(-5000);
    data->Parent = form;
    GameEntryBase::Entity->ShowEntity<UIEntity>(-5000, kEntityAsset, "UI", 0, data);
    m_World.World().RunUntil([] { return GameEntryBase::Entity->GetAllLoadingEntityIds().empty(); });
    // Reported before the size is asserted, so that a failed load shows its cause and not just an
    // empty list.
    for (const std::string& error : m_World.Log().Errors()) ADD_FAILURE() << error;
    ASSERT_EQ(form->AttachEntity().size(), 1u);
    UIEntity* entity = form->AttachEntity().front().Get();
    ASSERT_NE(entity, nullptr);
    const auto* canvas = entity->GetComponent<engine::Canvas>();
    const auto* sparks = entity->transform().Find("Sparks")->gameObject().GetComponent<engine::ParticleEffect>();
    EXPECT_EQ(entity->transform().Parent(), &form->transform());
    EXPECT_EQ(canvas->SortingOrder(), formOrder + 3);
    EXPECT_EQ(sparks->SortingOrder(), formOrder + 4);

    // A form that has closed takes no entity: the one shown for it hides itself.
    auto* late = appfw::ReferencePool::Acquire<UIEntityData>();
    late->SetEntityId(-5001);
    late->Parent = form;
    // The data still points to the form, so it is the closed state that turns the entity away, not
    // a missing parent.
    UIExtension::CloseUIForm(m_World.UI(), UIFormId::SettingForm);
    GameEntryBase::Entity->ShowEntity<UIEntity>(-5001, kEntityAsset, "UI", 0, late);
    m_World.World().RunUntil([] { return GameEntryBase::Entity->GetAllLoadingEntityIds().empty(); });
    m_World.Frames(2);
    EXPECT_FALSE(GameEntryBase::Entity->HasEntity(-5001));
    // The pointer taken at the start is used again below, so the reopened form has to be the same
    // object.
    m_World.Open(UIFormId::SettingForm);

    // Exit closes the form and hides its entities; canvas and sparks are read afterwards, so the
    // hidden entity's components must still exist.
    form->Exit();
    EXPECT_TRUE(form->AttachEntity().empty());
    EXPECT_EQ(canvas->SortingOrder(), 3) << "the entity's own orders come back";
    EXPECT_EQ(sparks->SortingOrder(), 4);
    EXPECT_FALSE(GameEntryBase::Entity->HasEntity(-5000));
    EXPECT_FALSE(UIExtension::HasUIForm(m_World.UI(), UIFormId::SettingForm));
    EXPECT_TRUE(m_World.Log().Errors().empty());
}

}  // namespace
}  // namespace qk::main
