// Forms as templates: rect transforms and UI components read from a template through the component
// registry, an image's sprite bound from its atlas now or when the atlas arrives, a canvas's camera
// bound by path, and bad values reported by field.
#include <memory>
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "runtime/engine/assets/SpriteAtlasManager.h"
#include "runtime/engine/assets/templates/ComponentRegistry.h"
#include "runtime/engine/assets/templates/ObjectTemplate.h"
#include "runtime/engine/assets/templates/TemplateInstantiator.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/UIRegistration.h"
#include "tests/support/LogRecorder.h"

namespace engine::test {
namespace {

// Builds a whole form from JSON text and checks that its objects, rects, component fields and
// asset references come out as written. The text is parsed into a template, instantiated through a
// registry the fixture fills, and run for one frame before sizes and positions are read. One image
// names an atlas registered beforehand, another an atlas registered only near the end, so both
// ways of binding a sprite are covered. The order in the test matters: copies of the waiting image
// are made before and after the second atlas arrives.
constexpr const char* kForm = R"({
    "name": "Form",
    "components": [{"type": "Canvas", "fields": {"renderMode": "ScreenSpaceCamera", "sortingOrder": 20305,
                                                 "worldCamera": "UICamera", "planeDistance": 50}}],
    "children": [
        {"name": "UICamera", "transform": {"position": [0, 0, -10]}, "components": [{"type": "Camera"}]},
        {"name": "Panel", "rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-40, -40]},
         "components": [
            {"type": "VerticalLayoutGroup", "fields": {"padding": [10, 10, 20, 20], "spacing": 8,
                                                       "childAlignment": "MiddleCenter", "childForceExpandHeight": false}}
         ],
         "children": [
            {"name": "Icon", "rectTransform": {"sizeDelta": [64, 64]},
             "components": [{"type": "Image", "fields": {"sprite": "Common/gold", "type": "Sliced",
                                                          "color": [1, 0.5, 0, 1], "fillCenter": false}}]},
            {"name": "Badge", "rectTransform": {},
             "components": [{"type": "Image", "fields": {"sprite": "Late/star", "type": "Wobbly"}}]},
            {"name": "Title", "rectTransform": {"pivot": [0, 1]},
             "components": [{"type": "Text", "fields": {"text": "Rewards", "fontSize": 24, "alignment": "UpperCenter"}}]}
         ]}
    ]
})";

class UIRegistrationTest : public UITest {
protected:
    UIRegistrationTest() {
        RegisterUIComponents(registry, &atlases);
        // The form's UICamera node names the type "Camera", which has to be known before the form
        // is instantiated.
        registry.Register<Camera>("Camera");
    }

    // Makes an atlas with a single sprite covering its whole 16 x 16 texture, filled with 16 * 16
    // * 4 = 1024 bytes of 255. The name goes into the path twice: "Common" gives
    // ".../UI/Common/Atlas/Common.spriteatlas".
    SpriteAtlas Atlas(const std::string& name, const std::string& sprite, SpriteBorder border = {}) {
        Sprite s;
        s.name = sprite;
        s.rect = {0, 0, 16, 16};
        s.border = border;
        return SpriteAtlas("Assets/GameMain/QKResources/UI/" + name + "/Atlas/" + name + ".spriteatlas",
                           backend.CreateTexture({16, 16}, std::vector<std::uint8_t>(16 * 16 * 4, 255)), {16, 16},
                           {s});
    }
    // Whether an error line holds the text.
    bool Logged(const std::string& part) const { return m_Log.HasError({part}); }

    ComponentRegistry registry;
    SpriteAtlasManager atlases;

private:
    support::LogRecorder m_Log;  // a late atlas is warned about; bad templates are errors
};

TEST_F(UIRegistrationTest, FormTemplateBuildsTheUI) {
    // Registered before the form is built, so the icon finds its sprite at once; "Late" is left
    // out on purpose until the copies exist.
    atlases.Register(Atlas("Common", "gold", {4, 4, 4, 4}));
    std::string error;
    std::vector<std::string> problems;
    const std::unique_ptr<ObjectTemplate> form = ParseObjectTemplate(kForm, "Assets/GameMain/QKResources/UI/Form.template",
                                                                     error, problems);
    // Stops here on a parse failure, since the next step dereferences the template.
    ASSERT_TRUE(form) << error;
    GameObject& root = InstantiateTemplate(*form, registry, scene);
    Frame();

    const Canvas* canvas = root.GetComponent<Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->SortingOrder(), 20305);
    // The template gives the camera as the text "UICamera", a path below the canvas's object; it
    // must resolve to the camera of this very instance.
    EXPECT_EQ(canvas->EventCamera(), root.transform().Find("UICamera")->gameObject().GetComponent<Camera>());
    EXPECT_NEAR(canvas->transform().Position().z, 40.0f, 1e-3f) << "50 in front of the camera at -10";

    const RectTransform* panel = root.transform().Find("Panel")->gameObject().GetComponent<RectTransform>();
    // Anchors from 0 to 1 stretch the panel over its parent, and sizeDelta is added to that size:
    // an 800 x 600 parent with -40 on each axis gives 760 x 560.
    ExpectNear(panel->GetRect().Size(), canvas->rectTransform().GetRect().Size() - Vector2{40, 40}, 1e-3f, "panel");
    const auto* group = panel->gameObject().GetComponent<VerticalLayoutGroup>();
    EXPECT_EQ(group->Padding(), (RectOffset{10, 10, 20, 20}));
    EXPECT_EQ(group->Spacing(), 8.0f);
    EXPECT_EQ(group->ChildAlignment(), TextAnchor::MiddleCenter);

    const Image* icon = root.transform().Find("Panel/Icon")->gameObject().GetComponent<Image>();
    EXPECT_EQ(icon->GetType(), Image::Type::Sliced);
    EXPECT_FALSE(icon->FillCenter());
    EXPECT_EQ(icon->GetColor(), (Color{1, 0.5f, 0, 1}));
    // "Common/gold" is the atlas name and the sprite name; the bound sprite carries only the
    // second part.
    EXPECT_EQ(icon->GetSprite().name, "gold");
    // The template says nothing of a border, so these values can only have come from the atlas's
    // sprite.
    EXPECT_EQ(icon->GetSprite().border, (SpriteBorder{4, 4, 4, 4}));

    const Text* title = root.transform().Find("Panel/Title")->gameObject().GetComponent<Text>();
    EXPECT_EQ(title->GetText(), "Rewards");
    EXPECT_EQ(title->FontSize(), 24);
    EXPECT_EQ(title->Alignment(), TextAnchor::UpperCenter);

    // The badge's atlas is not there yet: bound when it arrives, also on a copy made meanwhile (a list
    // cell copied from a template). Its type is reported and skipped.
    GameObject& badgeObject = root.transform().Find("Panel/Badge")->gameObject();
    const Image* badge = badgeObject.GetComponent<Image>();
    EXPECT_FALSE(badge->HasSprite());
    // The bad "type" does not cost the component its other fields: the same image still gets its
    // sprite below.
    EXPECT_TRUE(Logged("has no value 'Wobbly'")) << "the bad enumeration names its field";
    // Copied while the original is still waiting, so the wish for "Late/star" has to be carried
    // over to the copy.
    const Image* copy = Instantiate(badgeObject, badgeObject.transform().Parent()).GetComponent<Image>();
    // A copy whose sprite the game set meanwhile keeps it: the template's sprite is the older wish.
    Image* setByGame = Instantiate(badgeObject, badgeObject.transform().Parent()).GetComponent<Image>();
    // Must come before the atlas is registered: the test is whether the arrival overwrites a
    // sprite set by hand.
    setByGame->SetSprite(icon->GetSprite());
    // No frame runs between this call and the checks, so waiting images have to be bound during
    // the registration itself.
    atlases.Register(Atlas("Late", "star"));
    EXPECT_EQ(badge->GetSprite().name, "star");
    EXPECT_EQ(copy->GetSprite().name, "star");
    EXPECT_EQ(setByGame->GetSprite().name, "gold");
    const Image* later = Instantiate(badgeObject, badgeObject.transform().Parent()).GetComponent<Image>();
    EXPECT_EQ(later->GetSprite().name, "star") << "a copy made after the arrival has the sprite";
}

}  // namespace
}  // namespace engine::test
