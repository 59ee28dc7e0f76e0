// The engine's components read from templates: every field of every registered component applied,
// bad values logged with the template and skipped, and sprites that arrive after instantiation (or
// never) handed only to renderers that still exist and still have none.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/engine/assets/AssetFolder.h"
#include "runtime/engine/assets/AssetSystem.h"
#include "runtime/engine/assets/templates/EngineComponents.h"
#include "runtime/engine/assets/templates/TemplateInstantiator.h"
#include "runtime/engine/assets/templates/TemplateSprites.h"
#include "runtime/engine/core/FrameLoop.h"
#include "runtime/engine/physics/BoxCollider2D.h"
#include "runtime/engine/physics/CircleCollider2D.h"
#include "runtime/engine/physics/Physics2D.h"
#include "runtime/engine/physics/PolygonCollider2D.h"
#include "runtime/engine/physics/Rigidbody2D.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/LineRenderer.h"
#include "runtime/engine/render/NullRenderBackend.h"
#include "runtime/engine/render/ParticleEffect.h"
#include "runtime/engine/render/SortingLayer.h"
#include "runtime/engine/render/SpriteRenderer.h"
#include "runtime/engine/math/Vector4.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/ShaderProperty.h"
#include "runtime/engine/scene/LayerMask.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/UIRegistration.h"
#include "tests/runtime/engine/assets/AssetTestSupport.h"

namespace engine {
namespace {

// Builds objects from template JSON and checks what the engine's components hold afterwards. Parse
// turns the text into a template, Instantiate creates its objects in the scene through the
// component registry, and FinishLoads runs the queue until sprites that were still loading have
// arrived or failed. Tests that look at a late sprite must call FinishLoads first, and whatever
// they do before it happens while the load is under way. The two tables hold the expected values
// for good fields and the defaults that must survive bad ones.
constexpr const char* kTemplatePath = "Assets/GameMain/QKResources/Scenes/Fields.template";
constexpr const char* kCommonAtlas = "Assets/GameMain/QKResources/UI/Common/Atlas/Common.spriteatlas";
constexpr const char* kFoodAtlas = "Assets/GameMain/QKResources/UI/Food/Atlas/Food.spriteatlas";
// Differs from the default layer's bit 0, so a mask holding both names shows that each was looked
// up.
constexpr int kSnakeLayer = 8;

// Generated art from the build's asset folder, textures made by the null backend.
class EngineComponentsTest : public testing::Test {
protected:
    // If an ASSERT fails here the test body is skipped, but TearDown still runs.
    void SetUp() override {
        const char* root = std::getenv("SNAKE_ASSETS");
        ASSERT_NE(root, nullptr) << "ctest sets SNAKE_ASSETS to the build's asset folder";
        assets = std::make_unique<AssetSystem>(std::make_unique<AssetFolder>(root), &renderer, queue);
        RegisterEngineComponents(registry);
        // Sorting layers and object layers are shared by the whole process. Their names must be
        // known before a template that uses them is instantiated, or the field is refused as a bad
        // value.
        SortingLayer::SetLayers(std::vector<std::string>{"Ground", "Default", "Snake"});
        LayerMask::SetLayerName(kSnakeLayer, "Snake");
    }
    void TearDown() override {
        // Puts the shared names back, so that later tests in the same process don't see these
        // layers.
        SortingLayer::ResetLayers();
        LayerMask::ResetLayerNames();
    }

    std::unique_ptr<ObjectTemplate> Parse(const std::string& json) {
        std::string error;
        std::vector<std::string> problems;
        std::unique_ptr<ObjectTemplate> parsed = ParseObjectTemplate(json, kTemplatePath, error, problems);
        EXPECT_TRUE(parsed) << error;
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(problems.empty()) << problems.front();
        return parsed;
    }
    // The parsed template is a temporary that is gone once this returns. A sprite still loading at
    // that point has to be set without it.
    GameObject& Instantiate(const std::string& json) { return InstantiateTemplate(*Parse(json), registry, scene); }

    // Drains completions like the frame does until no load is under way.
    void FinishLoads() {
        ASSERT_TRUE(test::PumpUntil(queue, [&] { return assets->LoadingCount() == 0; }));
    }

    test::LogCapture log;
    MainThreadQueue queue;
    NullRenderBackend renderer;
    std::unique_ptr<AssetSystem> assets;
    ComponentRegistry registry;
    // The order of these fields matters: physics and scene are initialised from loop, so loop must
    // be declared before both.
    FrameLoop loop;
    Physics2D physics{loop};
    Scene& scene = loop.ActiveScene();
};

// The child names are the keys that the checks below look up. The first three children name a
// sprite in three ways: atlas path plus sprite name, picture path, and the short form
// "Food/Food_Fruit_Apple". Values are chosen to differ from the defaults where possible, so a
// field that was ignored shows up.
constexpr const char* kEveryComponent = R"({"name": "Root", "children": [
    {"name": "Sprite", "components": [{"type": "SpriteRenderer", "fields": {
        "sprite": {"atlas": "Assets/GameMain/QKResources/UI/Common/Atlas/Common.spriteatlas", "name": "ui_Common_panel_1"},
        "color": "#ff000080", "flipX": true, "flipY": true, "drawMode": "sliced", "size": [3, 2],
        "sortingLayer": "Snake", "sortingOrder": 7}}]},
    {"name": "Picture", "components": [{"type": "SpriteRenderer", "fields": {
        "sprite": {"texture": "Assets/GameMain/QKResources/Texture/Map_Ground_1.png"}, "drawMode": "tiled"}}]},
    {"name": "ByAtlasName", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "Food/Food_Fruit_Apple"}}]},
    {"name": "Camera", "components": [{"type": "Camera", "fields": {
        "orthographicSize": 2.5, "backgroundColor": [0, 0, 1], "depth": 3, "cullingMask": ["Default", "Snake"],
        "clearFlags": "nothing", "viewport": [0, 0.5, 1, 0.5]}}]},
    {"name": "Line", "components": [{"type": "LineRenderer", "fields": {
        "positions": [[0, 0], [1, 2, 3]], "startWidth": 0.5, "endWidth": 0.1, "startColor": "#00ff00",
        "endColor": [1, 0, 0, 0.5], "useWorldSpace": false, "sortingOrder": -3}}]},
    {"name": "Particles", "components": [{"type": "ParticleEffect", "fields": {
        "duration": 2, "loop": false, "startLifetime": [0.5, 1], "startSpeed": -1, "startSize": [0.1, 0.2],
        "startColor": "#ffff00", "colorOverLifetime": ["#ffffff", "#ffffff00"], "gravity": [0, -9.5],
        "emissionRate": 4, "bursts": [{"time": 0, "count": 5}, {"time": 1, "count": 2}], "maxParticles": 50,
        "shapeRadius": 0.25, "directionDegrees": 45, "spreadDegrees": 30, "randomSeed": 7, "playOnAwake": false,
        "sortingLayer": "Ground"}}]},
    {"name": "Circle", "components": [{"type": "CircleCollider2D", "fields": {"radius": 0.25, "offset": [1, 0]}}]},
    {"name": "Box", "components": [
        {"type": "BoxCollider2D", "fields": {"size": [2, 1], "offset": [0, -1]}},
        {"type": "Rigidbody2D", "fields": {"simulated": false}}]},
    {"name": "Polygon", "components": [{"type": "PolygonCollider2D", "fields": {"points": [[0, 0], [2, 0], [0, 1]]}}]}
]})";

// Ties a child of the root to the checks on its components. The function returns void because the
// ASSERT macros need that.
struct FieldCheck {
    const char* node;
    std::function<void(GameObject&)> check;
};

const FieldCheck kFieldChecks[] = {
    {"Sprite",
     [](GameObject& object) {
         const SpriteRenderer* sprite = object.GetComponent<SpriteRenderer>();
         ASSERT_NE(sprite, nullptr);
         EXPECT_EQ(sprite->GetSprite().name, "ui_Common_panel_1");
         EXPECT_FALSE(sprite->GetSprite().IsEmpty());
         // The last two digits of "#ff000080" are the alpha: hex 80 is 128. Converting back to
         // Color32 compares whole bytes instead of rounded floats.
         EXPECT_EQ(Color32(sprite->GetColor()), (Color32{255, 0, 0, 128}));
         EXPECT_TRUE(sprite->FlipX());
         EXPECT_TRUE(sprite->FlipY());
         EXPECT_EQ(sprite->DrawMode(), SpriteDrawMode::Sliced);
         EXPECT_EQ(sprite->Size(), (Vector2{3, 2}));
         EXPECT_EQ(sprite->SortingLayerName(), "Snake");
         EXPECT_EQ(sprite->SortingOrder(), 7);
     }},
    {"Picture",
     [](GameObject& object) {
         const SpriteRenderer* sprite = object.GetComponent<SpriteRenderer>();
         ASSERT_NE(sprite, nullptr);
         // A sprite taken from a picture is named after its file, as no sprite name was given.
         EXPECT_EQ(sprite->GetSprite().name, "Map_Ground_1");
         EXPECT_GT(sprite->GetSprite().rect.width, 0);
         EXPECT_EQ(sprite->DrawMode(), SpriteDrawMode::Tiled);
     }},
    {"ByAtlasName",
     [](GameObject& object) {
         const SpriteRenderer* sprite = object.GetComponent<SpriteRenderer>();
         ASSERT_NE(sprite, nullptr);
         // The part before the slash is the atlas name and the rest is the sprite's name.
         EXPECT_EQ(sprite->GetSprite().name, "Food_Fruit_Apple");
     }},
    {"Camera",
     [](GameObject& object) {
         const Camera* camera = object.GetComponent<Camera>();
         ASSERT_NE(camera, nullptr);
         EXPECT_EQ(camera->OrthographicSize(), 2.5f);
         // Three numbers are enough for a colour, in which case alpha is 1.
         EXPECT_EQ(camera->BackgroundColor(), Color::Blue());
         EXPECT_EQ(camera->Depth(), 3.0f);
         // The names become bits: Default is bit 0 and Snake bit 8, so the mask is 1 + 256 = 257.
         EXPECT_EQ(camera->CullingMask(), (1 << 0) | (1 << kSnakeLayer));
         EXPECT_EQ(camera->ClearFlags(), CameraClearFlags::Nothing);
         const Rect viewport = camera->GetRect();
         EXPECT_EQ((Vector4{viewport.x, viewport.y, viewport.width, viewport.height}), (Vector4{0, 0.5f, 1, 0.5f}));
     }},
    {"Line",
     [](GameObject& object) {
         const LineRenderer* line = object.GetComponent<LineRenderer>();
         ASSERT_NE(line, nullptr);
         // This has to be an ASSERT, since the next line reads index 1.
         ASSERT_EQ(line->PositionCount(), 2);
         EXPECT_EQ(line->GetPosition(1), (Vector3{1, 2, 3}));
         EXPECT_EQ(line->StartWidth(), 0.5f);
         EXPECT_EQ(line->EndWidth(), 0.1f);
         EXPECT_EQ(line->StartColor(), Color::Green());
         EXPECT_EQ(line->EndColor(), (Color{1, 0, 0, 0.5f}));
         EXPECT_FALSE(line->UseWorldSpace());
         EXPECT_EQ(line->SortingOrder(), -3);
     }},
    {"Particles",
     [](GameObject& object) {
         const ParticleEffect* effect = object.GetComponent<ParticleEffect>();
         ASSERT_NE(effect, nullptr);
         const ParticleEffectSettings& s = effect->Settings();
         EXPECT_EQ(s.duration, 2.0f);
         EXPECT_FALSE(s.loop);
         EXPECT_EQ(s.startLifetime.min, 0.5f);
         EXPECT_EQ(s.startLifetime.max, 1.0f);
         // A range given as a single number sets both ends: -1 becomes min -1 and max -1.
         EXPECT_EQ(s.startSpeed.min, -1.0f);
         EXPECT_EQ(s.startSpeed.max, -1.0f);
         EXPECT_EQ(s.startSize.max, 0.2f);
         EXPECT_EQ(Color32(s.startColor), (Color32{255, 255, 0, 255}));
         EXPECT_TRUE(s.colorOverLifetime);
         // The second colour, "#ffffff00", is the one at the end of life, and its alpha is 0.
         EXPECT_EQ(s.lifeEndColor.a, 0.0f);
         EXPECT_EQ(s.gravity, (Vector2{0, -9.5f}));
         EXPECT_EQ(s.emissionRate, 4.0f);
         ASSERT_EQ(s.bursts.size(), 2u);
         EXPECT_EQ(s.bursts[1].time, 1.0f);
         EXPECT_EQ(s.bursts[1].count, 2);
         EXPECT_EQ(s.maxParticles, 50);
         EXPECT_EQ(s.shapeRadius, 0.25f);
         EXPECT_EQ(s.directionDegrees, 45.0f);
         EXPECT_EQ(s.spreadDegrees, 30.0f);
         EXPECT_EQ(s.randomSeed, 7u);
         EXPECT_FALSE(effect->PlayOnAwake());
         EXPECT_FALSE(effect->IsPlaying()) << "playOnAwake was read before the object woke";
         EXPECT_EQ(effect->SortingLayerName(), "Ground");
     }},
    {"Circle",
     [](GameObject& object) {
         const CircleCollider2D* circle = object.GetComponent<CircleCollider2D>();
         ASSERT_NE(circle, nullptr);
         EXPECT_EQ(circle->Radius(), 0.25f);
         EXPECT_EQ(circle->Offset(), (Vector2{1, 0}));
     }},
    {"Box",
     [](GameObject& object) {
         const BoxCollider2D* box = object.GetComponent<BoxCollider2D>();
         const Rigidbody2D* body = object.GetComponent<Rigidbody2D>();
         // Two components on one node: both must be created, and each must get its own fields.
         ASSERT_TRUE(box && body);
         EXPECT_EQ(box->Size(), (Vector2{2, 1}));
         EXPECT_EQ(box->Offset(), (Vector2{0, -1}));
         EXPECT_FALSE(body->Simulated());
     }},
    {"Polygon",
     [](GameObject& object) {
         const PolygonCollider2D* polygon = object.GetComponent<PolygonCollider2D>();
         ASSERT_NE(polygon, nullptr);
         EXPECT_EQ(polygon->Points(), (std::vector<Vector2>{{0, 0}, {2, 0}, {0, 1}}));
     }},
};

TEST_F(EngineComponentsTest, EveryComponentGetsItsFieldsAndPreloadedSpritesAtOnce) {
    const std::unique_ptr<ObjectTemplate> parsed = Parse(kEveryComponent);
    // Loading the sprites before instantiating is what lets the renderers have them at once, with
    // no FinishLoads in this test.
    EXPECT_TRUE(LoadTemplateSpritesNow(*parsed, *assets));
    ASSERT_NE(assets->LoadNow<SpriteAtlas>(kFoodAtlas), nullptr) << "registers the atlas the late-bound sprite names";
    GameObject& root = InstantiateTemplate(*parsed, registry, scene);
    for (const FieldCheck& row : kFieldChecks) {
        SCOPED_TRACE(row.node);
        // Nodes are found by name, so each row's name must match a child in the JSON above.
        Transform* node = root.transform().Find(row.node);
        ASSERT_NE(node, nullptr);
        // An ASSERT that fails inside the row leaves only that function, so the remaining rows are
        // still checked.
        row.check(node->gameObject());
    }
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_EQ(assets->LoadingCount(), 0) << "every sprite was there already";
}

// One field with a value that must be refused. The value is raw JSON text pasted into the
// template, so a string brings its own quotes.
struct BadValue {
    const char* type;
    const char* field;
    const char* value;
    std::function<bool(GameObject&)> unchanged;  // the component kept its default
};

// Only for objects known to have the component, because the pointer is not checked. The test below
// first asserts that the object has one component.
template <class T>
T& The(GameObject& object) {
    return *object.GetComponent<T>();
}

// Each row breaks one rule: 3000000000 is beyond the int limit of 2147483647, the lifetime [2, 1]
// has its minimum above its maximum, the bursts run backwards in time, and a colour over lifetime
// needs two colours. A list is refused as a whole: "Sky" is unknown, so the mask stays at -1 and
// does not shrink to Default alone. The expected results are the components' defaults, so changing
// a default means changing its row too.
const BadValue kBadValues[] = {
    {"SpriteRenderer", "sprite", R"({"atlas": "Assets/A.spriteatlas"})",
     [](GameObject& o) { return The<SpriteRenderer>(o).GetSprite().IsEmpty(); }},
    {"SpriteRenderer", "drawMode", R"("stretched")",
     [](GameObject& o) { return The<SpriteRenderer>(o).DrawMode() == SpriteDrawMode::Simple; }},
    {"SpriteRenderer", "sortingLayer", R"("Sky")",
     [](GameObject& o) { return The<SpriteRenderer>(o).SortingLayerID() == SortingLayer::kDefaultId; }},
    {"SpriteRenderer", "sortingOrder", "3000000000", [](GameObject& o) { return The<SpriteRenderer>(o).SortingOrder() == 0; }},
    {"SpriteRenderer", "size", "[-1, 2]", [](GameObject& o) { return The<SpriteRenderer>(o).Size() == Vector2::One(); }},
    {"SpriteRenderer", "color", R"("#12")", [](GameObject& o) { return The<SpriteRenderer>(o).GetColor() == Color::White(); }},
    {"Camera", "orthographicSize", "0", [](GameObject& o) { return The<Camera>(o).OrthographicSize() == 5.0f; }},
    {"Camera", "cullingMask", R"(["Default", "Sky"])", [](GameObject& o) { return The<Camera>(o).CullingMask() == -1; }},
    {"Camera", "clearFlags", R"("skybox")",
     [](GameObject& o) { return The<Camera>(o).ClearFlags() == CameraClearFlags::SolidColor; }},
    {"Camera", "viewport", "[0, 0, 1]", [](GameObject& o) { return The<Camera>(o).GetRect().width == 1.0f; }},
    {"LineRenderer", "startWidth", "-0.5", [](GameObject& o) { return The<LineRenderer>(o).StartWidth() == 1.0f; }},
    {"ParticleEffect", "startLifetime", "[2, 1]",
     [](GameObject& o) { return The<ParticleEffect>(o).Settings().startLifetime.min == 5.0f; }},
    {"ParticleEffect", "bursts", R"([{"time": 1, "count": 2}, {"time": 0, "count": 1}])",
     [](GameObject& o) { return The<ParticleEffect>(o).Settings().bursts.empty(); }},
    {"ParticleEffect", "spreadDegrees", "400",
     [](GameObject& o) { return The<ParticleEffect>(o).Settings().spreadDegrees == 360.0f; }},
    {"ParticleEffect", "colorOverLifetime", R"(["#ffffff"])",
     [](GameObject& o) { return !The<ParticleEffect>(o).Settings().colorOverLifetime; }},
    {"CircleCollider2D", "radius", "-1", [](GameObject& o) { return The<CircleCollider2D>(o).Radius() == 0.5f; }},
    {"BoxCollider2D", "size", "[1, -1]", [](GameObject& o) { return The<BoxCollider2D>(o).Size() == Vector2::One(); }},
    {"Rigidbody2D", "simulated", "1", [](GameObject& o) { return The<Rigidbody2D>(o).Simulated(); }},
};

TEST_F(EngineComponentsTest, BadValuesAreLoggedWithTheTemplateAndSkipped) {
    for (const BadValue& row : kBadValues) {
        SCOPED_TRACE(std::string(row.type) + "." + row.field);
        // For the last row this gives a node with a Rigidbody2D whose fields are {"simulated": 1},
        // a number where a boolean is needed.
        const std::string json = std::string(R"({"name": "Node", "components": [{"type": ")") + row.type +
                                 R"(", "fields": {")" + row.field + R"(": )" + row.value + "}}]}";
        GameObject& object = Instantiate(json);
        // A bad field does not cost the component: it is still added, with the default in place.
        ASSERT_EQ(object.ComponentCount(), 1);
        EXPECT_TRUE(row.unchanged(object));
        // The log keeps the errors of earlier rows, so the type and field are both needed to tell
        // this row's error from theirs. "size", for one, occurs under two types.
        EXPECT_TRUE(log.HasError({kTemplatePath, "node 'Node'", std::string("component ") + row.type,
                                  std::string("field '") + row.field + "'"}));
    }
}

TEST_F(EngineComponentsTest, MissingAtlasOrSpriteIsLoggedAndTheRendererStaysEmpty) {
    GameObject& root = Instantiate(R"({"name": "Root", "children": [
        {"name": "NoAtlas", "components": [{"type": "SpriteRenderer", "fields": {
            "sprite": {"atlas": "Assets/GameMain/QKResources/UI/Nowhere/Atlas/Nowhere.spriteatlas", "name": "Body_01"}}}]},
        {"name": "NoSprite", "components": [{"type": "SpriteRenderer", "fields": {
            "sprite": {"atlas": "Assets/GameMain/QKResources/UI/Common/Atlas/Common.spriteatlas", "name": "NoSuchSprite"}}}]}
    ]})");
    // Neither atlas is loaded when the objects are made, so both failures become known only after
    // the loads have ended.
    FinishLoads();
    for (const char* node : {"NoAtlas", "NoSprite"})
        EXPECT_TRUE(root.transform().Find(node)->gameObject().GetComponent<SpriteRenderer>()->GetSprite().IsEmpty())
            << node;
    // A nested node is reported by its path from the root, which tells apart children of the same
    // name.
    EXPECT_TRUE(log.HasError({kTemplatePath, "node 'Root/NoAtlas'", "field 'sprite'", "Nowhere.spriteatlas"}));
    EXPECT_TRUE(log.HasError({kTemplatePath, "node 'Root/NoSprite'", "field 'sprite'", "no sprite 'NoSuchSprite'"}));
}

TEST_F(EngineComponentsTest, LateSpriteGoesOnlyToLiveRenderersThatStillHaveNone) {
    const std::string sprite = std::string(R"({"type": "SpriteRenderer", "fields": {"sprite": {"atlas": ")") +
                               kCommonAtlas + R"(", "name": "Icon_Coin"}}})";
    // Three children ask for the same sprite, and each then meets a different fate before it
    // arrives.
    GameObject& root = Instantiate(R"({"name": "Root", "children": [{"name": "Kept", "components": [)" + sprite +
                                   R"(]}, {"name": "Destroyed", "components": [)" + sprite +
                                   R"(]}, {"name": "SetByCode", "components": [)" + sprite + "]}]}");
    // Also proves that the load is still pending here. Had it already finished, the steps below
    // would come too late to test anything.
    ASSERT_EQ(assets->LoadingCount(), 1) << "one load for the three";
    SpriteRenderer& kept = *root.transform().Find("Kept")->gameObject().GetComponent<SpriteRenderer>();
    SpriteRenderer& setByCode = *root.transform().Find("SetByCode")->gameObject().GetComponent<SpriteRenderer>();
    Sprite own;
    own.name = "own";
    // 2 x 2 pixels of four bytes each make 16 bytes.
    own.texture = renderer.CreateTexture({2, 2}, std::vector<std::uint8_t>(16, 255));
    own.rect = {0, 0, 2, 2};
    // Code sets a sprite while the template's own is still loading. The late one must not replace
    // it.
    setByCode.SetSprite(own);
    Destroy(root.transform().Find("Destroyed")->gameObject());
    // The destruction is carried out at the end of the frame, so this must run before FinishLoads.
    // Otherwise the renderer would still exist when the sprite arrives.
    scene.RunEndOfFrame();

    FinishLoads();
    EXPECT_EQ(kept.GetSprite().name, "Icon_Coin");
    // Only the renderer that was left alone took the late sprite. The empty error log shows that
    // passing over the other two is not treated as a failure.
    EXPECT_EQ(setByCode.GetSprite().name, "own");
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

// A scrolling background: the picture reaches the material the image shows when it arrives, which a
// screen may have swapped for a shared copy meanwhile.
TEST_F(EngineComponentsTest, AnImagesDetailTextureGoesOnTheMaterialItHasWhenThePictureArrives) {
    // SetUp registers only the engine components, so Image has to be added before a template can
    // use it.
    RegisterUIComponents(registry, nullptr);
    GameObject& root = Instantiate(
        R"({"name": "Bg", "rectTransform": {}, "components": [{"type": "Image", "fields": {"color": [0.1, 0.2, 0.3, 1],)"
        R"( "detailTexture": {"texture": "Assets/GameMain/QKResources/Texture/Map_Ground_1.png"}}}]})");
    Image& image = *root.GetComponent<Image>();
    // Holding a shared pointer keeps this material alive after the image drops it, so it can be
    // examined at the end.
    const std::shared_ptr<Material> own = image.GetMaterial();
    ASSERT_TRUE(own);
    // The image has its scrolling material as soon as it is instantiated, before the picture has
    // loaded.
    EXPECT_EQ(own->Kind(), ShaderKind::ScrollingDetail);
    // The copy is made before the picture arrives, so it starts without a detail texture and can
    // only get one from the finished load.
    auto shared = std::make_shared<Material>(*own);
    image.SetMaterial(shared);

    FinishLoads();
    // The texture went to the material in use when the load ended. If the load had remembered the
    // material from instantiation, these two results would be the other way round and the screen
    // would show no detail.
    EXPECT_FALSE(shared->GetTexture(ShaderProperty::kDetailTex).IsNone());
    EXPECT_TRUE(own->GetTexture(ShaderProperty::kDetailTex).IsNone());
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

}  // namespace
}  // namespace engine
