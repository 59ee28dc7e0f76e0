// The paging components as form templates carry them: fields and node references read through the
// game's UI registration, references pointing into a copy of the form, and the components at work
// once the form is alive (the page ring laid out, the card template hidden, the list bound, the
// landscape arrangement applied on a wide screen).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ui/PageView.h"
#include "framework/ui/QKCardView.h"
#include "framework/ui/QKPageView.h"
#include "framework/ui/UIOrientation.h"
#include "framework/ui/UIVertical.h"
#include "game/ui/UIRegistration.h"
#include "runtime/engine/assets/templates/ComponentRegistry.h"
#include "runtime/engine/assets/templates/ObjectTemplate.h"
#include "runtime/engine/assets/templates/TemplateInstantiator.h"
#include "runtime/engine/ui/UIRegistration.h"
#include "runtime/engine/ui/widgets/InteractionRegistration.h"
#include "tests/runtime/engine/ui/widgets/WidgetTestSupport.h"
#include "tests/support/LogRecorder.h"

namespace qk::main {
namespace {

// Parses one form that carries the paging components, then instantiates it afresh for each test.
// The fixture fills the registry with the engine's and the game's components before a form is
// built, because instantiating takes the component types from it. One test compares fields and
// node references in the form and in a copy of it; the other drives the components and checks the
// positions, scales and counts that result. Node references are paths from the form's root,
// without the root's own name.
constexpr const char* kForm = R"({
    "name": "Form",
    "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}],
    "children": [
        {"name": "Pager", "rectTransform": {"sizeDelta": [600, 300]},
         "components": [{"type": "QKPageView", "fields": {"m_Items": ["Pager/A", "Pager/B"], "m_PivotX": 0.4}}],
         "children": [{"name": "A", "rectTransform": {"sizeDelta": [600, 300]}},
                      {"name": "B", "rectTransform": {"sizeDelta": [600, 300]}}]},
        {"name": "Card", "rectTransform": {"sizeDelta": [60, 100]}, "components": [{"type": "Image"}]},
        {"name": "Cards", "rectTransform": {"sizeDelta": [600, 300]},
         "components": [{"type": "GraphicRect"},
                        {"type": "QKCardView", "fields": {"template": "Card", "offset": [80, 0], "IfLoop": true,
                                                          "m_IsScale": true, "m_UseCurve": true,
                                                          "ScaleCurve": [[0, 1], [2, 0.5]],
                                                          "PosCurve": [[0, 0], [1, 1.5]]}}]},
        {"name": "List", "rectTransform": {"sizeDelta": [100, 300]},
         "components": [{"type": "ScrollRect", "fields": {"content": "List/Viewport/Content"}},
                        {"type": "UIVertical", "fields": {"itemWidth": 100, "itemHeight": 50,
                                                          "columnCount": 1, "rowCount": 6}}],
         "children": [{"name": "Viewport", "rectTransform": {"sizeDelta": [100, 300]},
                       "children": [{"name": "Content", "rectTransform": {}}, {"name": "item", "rectTransform": {}}]}]},
        {"name": "Pages", "rectTransform": {"sizeDelta": [200, 100]},
         "components": [{"type": "ScrollRect", "fields": {"content": "Pages/Content"}},
                        {"type": "PageView", "fields": {"mChildCount": 3, "smooting": 8, "sensitivity": 0.5}}],
         "children": [{"name": "Content", "rectTransform": {"sizeDelta": [600, 100]}}]},
        {"name": "Layout", "rectTransform": {},
         "components": [{"type": "UIOrientation"}],
         "children": [{"name": "Button", "rectTransform": {}},
                      {"name": "LANDSCAPE", "active": false, "rectTransform": {},
                       "children": [{"name": "Button", "rectTransform": {"anchoredPosition": [40, 0]}}]}]}
    ]
})";

// The scene the form is built in and Frame, which moves it on, come from the widget test base.
class PagerTemplateTest : public engine::test::WidgetTest {
protected:
    PagerTemplateTest() {
        engine::RegisterUIComponents(registry, nullptr);
        engine::RegisterUIInteractionComponents(registry);
        RegisterUIFoundationComponents(registry);
        std::string error;
        std::vector<std::string> problems;
        m_Form = engine::ParseObjectTemplate(kForm, "Assets/GameMain/QKResources/UI/Test/Pagers.template", error,
                                             problems);
        // EXPECT and not ASSERT: the ASSERT macros return from the function they stand in, which a
        // constructor does not allow.
        EXPECT_TRUE(m_Form) << error;
        EXPECT_TRUE(problems.empty());
    }
    // Builds a new form at each call from the template parsed once, so what a test changes in its
    // form does not reach the template.
    engine::GameObject& Instantiate() { return engine::InstantiateTemplate(*m_Form, registry, scene); }
    // Finds the component on the node at a path below the root; the path has to name an existing
    // node. ASSERT_NE would not compile here, since the function returns a value.
    template <class T>
    static T& Get(const engine::GameObject& root, const char* path) {
        T* found = root.transform().Find(path)->gameObject().GetComponent<T>();
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }

    engine::ComponentRegistry registry;

private:
    std::unique_ptr<engine::ObjectTemplate> m_Form;
};

TEST_F(PagerTemplateTest, FieldsAndReferencesComeFromTheTemplateAndFollowACopy) {
    support::LogRecorder log;
    engine::GameObject& form = Instantiate();
    // Copied from the live form and not from the template, so the copy's references have to be
    // moved over to its own nodes.
    engine::GameObject& copy = engine::Instantiate(form);
    for (engine::GameObject* root : {&form, &copy}) {
        const QKPageView& pager = Get<QKPageView>(*root, "Pager");
        ASSERT_EQ(pager.m_Items.size(), 2u);
        // Compared with the node below the same root: a copy still pointing into the first form
        // would fail in the second round.
        EXPECT_EQ(pager.m_Items[1].Get(), root->transform().Find("Pager/B"));
        EXPECT_FLOAT_EQ(pager.m_PivotX, 0.4f);
        const QKCardView& cards = Get<QKCardView>(*root, "Cards");
        // The template's field "template" lands in cardTemplate, as template is a C++ keyword and
        // cannot name a member.
        EXPECT_EQ(cards.cardTemplate.Get(), &root->transform().Find("Card")->gameObject());
        // No frame has run in this test, so the card is hidden as early as the instantiation.
        EXPECT_FALSE(root->transform().Find("Card")->gameObject().ActiveSelf()) << "the view hides its template";
        EXPECT_EQ(cards.offset, (engine::Vector2{80, 0}));
        EXPECT_TRUE(cards.IfLoop);
        // Halfway between the keys (0, 1) and (2, 0.5), hence 0.75. The position curve below is
        // read right on its key (1, 1.5).
        EXPECT_FLOAT_EQ(cards.ScaleCurve.Evaluate(1.0f), 0.75f);
        EXPECT_FLOAT_EQ(cards.PosCurve.Evaluate(1.0f), 1.5f);
        const PageView& pages = Get<PageView>(*root, "Pages");
        EXPECT_EQ(pages.mChildCount, 3);
        EXPECT_FLOAT_EQ(pages.smooting, 8.0f);
        EXPECT_FLOAT_EQ(pages.sensitivity, 0.5f);
    }
    // The streamed message is evaluated only when the check fails, and then there is a first error
    // to show.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(PagerTemplateTest, TheComponentsWorkOnceTheFormIsAlive) {
    engine::GameObject& form = Instantiate();
    QKPageView& pager = Get<QKPageView>(form, "Pager");
    // Set before the first frame, so that the ring is laid out with the page count in place.
    pager.TotalPageNum = 3;
    Frame();
    // B is the second page and stands one page width, 600, to the right.
    EXPECT_FLOAT_EQ(form.transform().Find("Pager/B")->LocalPosition().x, 600.0f);

    QKCardView& cards = Get<QKCardView>(form, "Cards");
    engine::GameObject* card = cards.Spawn("1");
    cards.Spawn("2");
    // Makes the second card the current one, which leaves card "1" one card away, at 1 on both
    // curves.
    cards.SetCurrent(1.0f);
    cards.Refresh(false, true);
    ASSERT_NE(card, nullptr);
    EXPECT_FLOAT_EQ(card->transform().LocalScale().x, 0.75f) << "the scale curve at one card away";
    // 1.5 from the curve times the offset of 80 gives 120.
    EXPECT_FLOAT_EQ(card->transform().LocalPosition().x, 120.0f)
        << "the position curve; of two looping cards the other stands to the right";

    UIVertical& list = Get<UIVertical>(form, "List");
    list.InitData();
    list.InitList(40, {});
    // The list makes cells for what can be seen and not for its 40 entries: six rows of 50 fill
    // the height of 300, and two more are made beyond them.
    EXPECT_EQ(list.CreateCount(), 8);
    // The "item" node is a sibling of Content, so it does not count among the eight.
    EXPECT_EQ(form.transform().Find("List/Viewport/Content")->ChildCount(), 8);

    const engine::Transform& button = *form.transform().Find("Layout/Button");
    // Layout/Button has no position of its own in the template. The 40 comes from the button of
    // the same name below LANDSCAPE, a node that is itself inactive. Taking the parent's position
    // away leaves out where Layout stands on the screen.
    EXPECT_FLOAT_EQ(button.Position().x - form.transform().Find("Layout")->Position().x, 40.0f)
        << "the landscape arrangement on the 800 x 600 screen";
}

}  // namespace
}  // namespace qk::main
