// Object templates: a tree instantiated with its objects, transforms, components and fields,
// references by path resolved before Awake, bad data skipped with an error naming the template and
// node, the rect transform extension point, and templates loaded as assets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/engine/assets/AssetSystem.h"
#include "runtime/engine/assets/templates/TemplateInstantiator.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Scene.h"
#include "tests/runtime/engine/assets/AssetTestSupport.h"

namespace engine {
namespace {

// A component that reads one field of every kind and refers to other objects of its template through
// its reference list.
class Health : public Behaviour<Health> {
public:
    // Health is registered without a reader function, so the registry fills it through this
    // method. The names must match the keys in the JSON: a key nothing asks for is reported as
    // "not a field", as Marker's 'typo' shows.
    void ReadFields(TemplateFields& fields) {
        fields.Read("maxHealth", maxHealth);
        fields.Read("speed", speed);
        fields.Read("label", label);
        fields.Read("offset", offset);
        fields.Read("tint", tint);
        fields.Read("flag", flag);
        fields.Read("ids", ids);
        // Reads the four reference names from the table below, so a new reference needs an entry
        // there and no extra line here.
        ReferenceFields.Read(*this, fields);
    }

    // The default differs from both zero and the 5 given to the root, so the test can tell that
    // Button's rejected value "lots" left it untouched.
    int maxHealth = 1;
    float speed = 0.0f;
    std::string label;
    Vector3 offset;
    Color tint = Color::White();
    bool flag = false;
    std::vector<int> ids;
    // The reference's type decides what a path yields: "Panel/Button" gives the object for target,
    // but that object's Health component for buddy.
    Ref<GameObject> target;
    Ref<Transform> anchor;
    Ref<Health> buddy;
    std::vector<Ref<GameObject>> list;
    static constexpr ReferenceFieldList ReferenceFields{
        ReferenceField{"target", &Health::target}, ReferenceField{"anchor", &Health::anchor},
        ReferenceField{"buddy", &Health::buddy}, ReferenceField{"list", &Health::list}};
    // Noted during Awake because a look at target after instantiation could not tell whether it
    // was set before or after Awake ran.
    bool targetSetAtAwake = false;
    int awakeCount = 0;

protected:
    void Awake() override {
        ++awakeCount;
        targetSetAtAwake = target.IsValid();
    }
};

// A component that knows nothing of templates; its registration reads its field.
class Marker : public Behaviour<Marker> {
public:
    std::string note;
};

// Parse uses this only as the name that errors quote; the asset test also uses it as the key under
// which the source stores the text.
constexpr const char* kTemplatePath = "Assets/GameMain/QKResources/UI/Popup.template";

// Good and bad data are mixed on purpose. Instantiating logs six errors (NoSuchComponent, typo,
// "lots", Nowhere, Missing, NoSuchLayer), while 'colour' is the one problem found by the parser. A
// new mistake added here changes the exact counts checked below.
constexpr const char* kPopup = R"({
    "name": "Popup", "tag": "Respawn", "layer": "UI",
    "transform": {"position": [1, 2], "rotation": 90, "scale": 2},
    "components": [
        {"type": "Health", "fields": {
            "maxHealth": 5, "speed": 1.5, "label": "root", "offset": [1, 2, 3], "tint": "#FF000080",
            "flag": true, "ids": [4, 5, 6],
            "target": "Panel/Button", "anchor": "Panel", "buddy": "Panel/Button", "list": ["", "Panel", "Missing"]}},
        {"type": "NoSuchComponent", "fields": {"x": 1}},
        {"type": "Marker", "enabled": false, "fields": {"note": "hello", "typo": 1}}
    ],
    "children": [
        {"name": "Panel", "transform": {"position": [0, -1, 0], "rotation": [0, 0, 45], "scale": [1, 3]}, "children": [
            {"name": "Button", "active": false, "layer": 3,
             "components": [{"type": "Health", "fields": {"maxHealth": "lots", "buddy": "Nowhere"}}]}
        ]},
        {"name": "Bad", "layer": "NoSuchLayer", "colour": "red"}
    ]
})";

// Each test gets a fresh scene, registry and log, so error counts and root counts start from zero.
class TemplateTest : public testing::Test {
protected:
    TemplateTest() {
        registry.Register<Health>("Health");
        // Marker has no ReadFields, so its reader is supplied here and asks for "note" alone.
        registry.Register<Marker>("Marker", [](Marker& m, TemplateFields& f) { f.Read("note", m.note); });
    }

    // Parses text that is expected to be well formed and returns the template by value. Problems
    // that do not stop parsing are gathered in parseProblems, which keeps growing over several
    // calls.
    ObjectTemplate Parse(const char* json) {
        std::string error;
        std::vector<std::string> problems;
        std::unique_ptr<ObjectTemplate> parsed = ParseObjectTemplate(json, kTemplatePath, error, problems);
        EXPECT_TRUE(parsed) << error;
        for (const std::string& p : problems) parseProblems.push_back(p);
        // On failure the test is already marked as failed; an empty template is returned because
        // EXPECT does not stop the function and a null pointer must not be dereferenced.
        return parsed ? *parsed : ObjectTemplate(kTemplatePath, {});
    }

    // Declared first, so it is constructed before the scene and the registry and destroyed after
    // them.
    test::LogCapture log;
    Scene scene;
    ComponentRegistry registry;
    std::vector<std::string> parseProblems;
};

TEST_F(TemplateTest, BuildsTheTreeWithItsComponentsFieldsAndReferences) {
    // The parsed template is a temporary that is gone after this statement, so the checks below
    // also need the built objects to stand without it.
    GameObject& root = InstantiateTemplate(Parse(kPopup), registry, scene);
    ASSERT_EQ(scene.RootCount(), 1);
    EXPECT_EQ(root.Name(), "Popup");
    EXPECT_EQ(root.Tag(), "Respawn");
    // The name "UI" resolves to layer 5; Button gives its layer directly as the number 3. Both
    // forms are accepted.
    EXPECT_EQ(root.Layer(), 5);
    EXPECT_TRUE(root.ActiveInHierarchy());
    // A position of two numbers leaves z at 0.
    EXPECT_EQ(root.transform().LocalPosition(), (Vector3{1, 2, 0}));
    // A single number for rotation is a turn about z, the same as the third number in Panel's [0,
    // 0, 45].
    EXPECT_NEAR(root.transform().LocalEulerAngles().z, 90.0f, 1e-3f);
    // A single number scales all three axes, whereas Panel's two numbers [1, 3] leave z at 1.
    EXPECT_EQ(root.transform().LocalScale(), (Vector3{2, 2, 2}));

    // The children are Panel and Bad: an unknown layer name or key does not keep an object from
    // being created.
    ASSERT_EQ(root.transform().ChildCount(), 2);
    Transform* panel = root.transform().Find("Panel");
    Transform* button = root.transform().Find("Panel/Button");
    // Stops the test here, since both pointers are dereferenced below.
    ASSERT_TRUE(panel && button);
    EXPECT_EQ(panel->LocalPosition(), (Vector3{0, -1, 0}));
    EXPECT_NEAR(panel->LocalEulerAngles().z, 45.0f, 1e-3f);
    EXPECT_EQ(panel->LocalScale(), (Vector3{1, 3, 1}));
    EXPECT_FALSE(button->gameObject().ActiveSelf());
    EXPECT_EQ(button->gameObject().Layer(), 3);

    ASSERT_EQ(root.ComponentCount(), 2) << "the unknown component type is skipped";
    Health* health = root.GetComponent<Health>();
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->maxHealth, 5);
    EXPECT_EQ(health->speed, 1.5f);
    EXPECT_EQ(health->label, "root");
    EXPECT_EQ(health->offset, (Vector3{1, 2, 3}));
    EXPECT_EQ(health->tint.r, 1.0f);
    // The last two digits of "#FF000080" are alpha: hex 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(health->tint.a, 128.0f / 255.0f, 1e-4f);
    EXPECT_TRUE(health->flag);
    EXPECT_EQ(health->ids, (std::vector<int>{4, 5, 6}));
    const Marker* marker = root.GetComponent<Marker>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->note, "hello");
    EXPECT_FALSE(marker->Enabled());

    EXPECT_EQ(health->target.Get(), &button->gameObject());
    EXPECT_EQ(health->anchor.Get(), panel);
    EXPECT_EQ(health->buddy.Get(), button->gameObject().GetComponent<Health>());
    // A path that finds nothing keeps its place as an invalid reference, so the other entries stay
    // at the index they have in the JSON.
    ASSERT_EQ(health->list.size(), 3u);
    EXPECT_EQ(health->list[0].Get(), &root);
    EXPECT_EQ(health->list[1].Get(), &panel->gameObject());
    EXPECT_FALSE(health->list[2].IsValid());
    EXPECT_EQ(health->awakeCount, 1);
    EXPECT_TRUE(health->targetSetAtAwake) << "references are in place before Awake";
    EXPECT_EQ(button->gameObject().GetComponent<Health>()->awakeCount, 0) << "inactive objects do not wake";
    EXPECT_EQ(button->gameObject().GetComponent<Health>()->maxHealth, 1) << "a bad field keeps the default";
}

TEST_F(TemplateTest, BadDataIsLoggedWithTheTemplateAndNodePath) {
    InstantiateTemplate(Parse(kPopup), registry, scene);
    // The prefix ends inside the open quote and each check closes it after the path, so "Popup'"
    // cannot match a message about "Popup/Panel/Button".
    const std::string where = std::string("template '") + kTemplatePath + "', node '";
    EXPECT_TRUE(log.HasError({where + "Popup'", "unknown component type 'NoSuchComponent'"}));
    EXPECT_TRUE(log.HasError({where + "Popup'", "component Marker", "'typo'", "not a field"}));
    EXPECT_TRUE(log.HasError({where + "Popup/Panel/Button'", "component Health", "'maxHealth'", "wrong shape"}));
    EXPECT_TRUE(log.HasError({where + "Popup/Panel/Button'", "'buddy'", "no object at 'Nowhere'"}));
    EXPECT_TRUE(log.HasError({where + "Popup'", "'list'", "no object at 'Missing'"}));
    EXPECT_TRUE(log.HasError({where + "Popup/Bad'", "no layer is named 'NoSuchLayer'"}));
    // The exact count shows that the valid nodes and fields log nothing and that no mistake is
    // reported twice.
    EXPECT_EQ(log.Errors().size(), 6u);
    // The unknown key is found while parsing, so it arrives through the problems list and is not
    // among the six logged errors.
    ASSERT_EQ(parseProblems.size(), 1u);
    EXPECT_NE(parseProblems[0].find(where + "Popup/Bad': unknown key 'colour'"), std::string::npos);
}

TEST_F(TemplateTest, InstancesUnderAParentAreIndependentAndKeepLocalValues) {
    // One parsed template serves both instances, so instantiating must leave it unchanged.
    const ObjectTemplate popup = Parse(kPopup);
    GameObject& holder = scene.CreateGameObject("Holder");
    holder.transform().SetLocalPosition({10, 0, 0});
    GameObject& first = InstantiateTemplate(popup, registry, holder.transform());
    GameObject& second = InstantiateTemplate(popup, registry, holder.transform());
    EXPECT_EQ(holder.transform().ChildCount(), 2);
    EXPECT_EQ(second.transform().GetSiblingIndex(), 1);
    // The holder sits at x = 10, yet the local position is still the template's (1, 2, 0): it is
    // taken relative to the parent and not corrected to keep a world position.
    EXPECT_EQ(first.transform().LocalPosition(), (Vector3{1, 2, 0}));
    // Both copies contain a Panel/Button, so each path must be resolved within its own instance
    // and not in the holder or the sibling.
    EXPECT_EQ(first.GetComponent<Health>()->target.Get(), &first.transform().Find("Panel/Button")->gameObject());
    EXPECT_EQ(second.GetComponent<Health>()->target.Get(), &second.transform().Find("Panel/Button")->gameObject());
}

TEST_F(TemplateTest, RectTransformsGoToTheRegisteredReader) {
    const ObjectTemplate panel =
        Parse(R"({"name": "Panel", "rectTransform": {"anchorMin": [0, 1], "pivot": [0.5, 0.5]}})");
    // With no reader registered the rect transform is reported and instantiation still completes.
    InstantiateTemplate(panel, registry, scene);
    EXPECT_TRUE(log.HasError({"node 'Panel'", "nothing reads rect transforms"}));

    Vector2 anchorMin;
    std::string readFor;
    // The reader asks for anchorMin and leaves out pivot, so the check for unread keys must cover
    // rect transforms as well. It captures locals by reference, which outlive the calls made in
    // this test.
    registry.SetRectTransformReader([&](GameObject& object, TemplateFields& fields) {
        readFor = object.Name();
        fields.Read("anchorMin", anchorMin);
    });
    InstantiateTemplate(panel, registry, scene);
    EXPECT_EQ(readFor, "Panel");
    EXPECT_EQ(anchorMin, (Vector2{0, 1}));
    EXPECT_TRUE(log.HasError({"node 'Panel', rect transform", "'pivot'", "not a field"}));
}

TEST_F(TemplateTest, TemplatesLoadAsAssets) {
    auto source = std::make_unique<test::MemorySource>();
    source->Add(kTemplatePath, kPopup);
    // Valid JSON, but an array at the top where a template needs an object, so the load must fail
    // in decoding and not in finding the file.
    source->Add("Assets/GameMain/QKResources/UI/Broken.template", "[1, 2]");
    MainThreadQueue queue;
    // No render backend is given, because a template loads without one.
    AssetSystem assets(std::move(source), nullptr, queue);

    const ObjectTemplate* loaded = nullptr;
    // Keeps the address of the loaded template, not a copy, so the next check can compare it with
    // what Get returns.
    assets.LoadAsync<ObjectTemplate>(kTemplatePath, 0, [&](const ObjectTemplate& t) { loaded = &t; }, {});
    // The completion callback is delivered through the main thread queue, so the test has to pump
    // it or loaded would stay null.
    ASSERT_TRUE(test::PumpUntil(queue, [&] { return loaded != nullptr; }));
    EXPECT_EQ(assets.Get<ObjectTemplate>(kTemplatePath), loaded);
    GameObject& root = InstantiateTemplate(*loaded, registry, scene);
    EXPECT_EQ(root.transform().Find("Panel/Button")->gameObject().Name(), "Button");
    EXPECT_TRUE(log.HasError({"unknown key 'colour'"})) << "parse problems are logged when the load completes";

    AssetFailure failure;
    // The synchronous load needs no pumping: it returns null and describes the reason in failure.
    EXPECT_EQ(assets.LoadNow<ObjectTemplate>("Assets/GameMain/QKResources/UI/Broken.template", &failure), nullptr);
    EXPECT_EQ(failure.status, AssetLoadStatus::DecodeError);
    EXPECT_NE(failure.message.find("Broken.template"), std::string::npos);
}

}  // namespace
}  // namespace engine
