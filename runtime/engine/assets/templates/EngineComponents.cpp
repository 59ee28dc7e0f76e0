// Field readers of the engine's components. Each field is optional; a bad value is logged by
// TemplateFields (template, node, component, field) and the component keeps what it had.
#include "runtime/engine/assets/templates/EngineComponents.h"

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/engine/assets/templates/TemplateFieldChecks.h"
#include "runtime/engine/assets/templates/TemplateSprites.h"
#include "runtime/engine/physics/BoxCollider2D.h"
#include "runtime/engine/physics/CircleCollider2D.h"
#include "runtime/engine/physics/PolygonCollider2D.h"
#include "runtime/engine/physics/Rigidbody2D.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/LineRenderer.h"
#include "runtime/engine/render/ParticleEffect.h"
#include "runtime/engine/render/SortingLayer.h"
#include "runtime/engine/render/SpriteRenderer.h"
#include "runtime/engine/scene/LayerMask.h"

namespace engine {
namespace {

// Rule texts are worded to follow the field name in the log: ReadChecked adds the refused value,
// so a radius of -1 reads "field 'radius' must not be negative, not -1; skipped".
constexpr std::string_view kNotNegative = "must not be negative";
// Generic on purpose: the same rule serves int fields such as maxParticles and float fields such
// as radius. Zero passes here, whereas Positive refuses it.
constexpr auto NotNegative = [](auto value) { return value >= 0; };
constexpr auto Positive = [](auto value) { return value > 0; };
constexpr auto NotNegativeSize = [](Vector2 size) { return size.x >= 0.0f && size.y >= 0.0f; };
// Passed as `lowest` to ReadRange to switch the lower bound off: no number compares below minus
// infinity. ReadRange also compares against it to decide whether its message mentions negative
// values.
constexpr float kAnyNumber = -std::numeric_limits<float>::infinity();

// A plain read handed to the component's setter.
template <class Target, class Owner, class T>
void ReadInto(TemplateFields& fields, std::string_view name, Target& target, void (Owner::*set)(T)) {
    // Setters may take their argument by value or by const reference, so the reference and const
    // are stripped to get a local that can be filled. Owner is deduced apart from Target, which
    // lets a setter inherited from a base class, such as Collider2D::SetOffset, be used on a
    // CircleCollider2D.
    std::remove_cvref_t<T> value{};
    if (fields.Read(name, value)) (target.*set)(value);
}

// Shared by the sprite, line and particle readers, whose components are all Renderers; a sorting
// field added here becomes available to the three of them.
void ReadRendererFields(Renderer& renderer, TemplateFields& fields) {
    if (std::string layer; fields.Read("sortingLayer", layer)) {
        // The name is looked up before it is set, so an unknown one leaves the renderer on the
        // layer it had. A negative ID is how NameToID reports a name it does not know.
        if (SortingLayer::NameToID(layer) >= 0)
            renderer.SetSortingLayerName(layer);
        else
            fields.Error("sortingLayer", "names no sorting layer: '" + layer + "'");
    }
    if (int order = 0; fields.Read("sortingOrder", order)) renderer.SetSortingOrder(order);
}

constexpr FieldChoice<SpriteDrawMode> kDrawModes[] = {
    {"simple", SpriteDrawMode::Simple}, {"sliced", SpriteDrawMode::Sliced}, {"tiled", SpriteDrawMode::Tiled}};

void ReadSpriteRenderer(SpriteRenderer& renderer, TemplateFields& fields) {
    ReadRendererFields(renderer, fields);
    // The callback holds a Ref and not the plain reference, because it may run after this function
    // has returned and the renderer may be gone by then; Get() then gives null and the sprite is
    // dropped.
    ReadTemplateSprite(fields, "sprite", [target = Ref<SpriteRenderer>(renderer)](const Sprite& sprite) {
        // A sprite that arrives late loses to one that code has set meanwhile.
        SpriteRenderer* live = target.Get();
        if (live && live->GetSprite().IsEmpty()) live->SetSprite(sprite);
    });
    ReadInto(fields, "color", renderer, &SpriteRenderer::SetColor);
    ReadInto(fields, "flipX", renderer, &SpriteRenderer::SetFlipX);
    ReadInto(fields, "flipY", renderer, &SpriteRenderer::SetFlipY);
    if (SpriteDrawMode mode{}; ReadChoice(fields, "drawMode", kDrawModes, mode)) renderer.SetDrawMode(mode);
    // One negative component refuses the whole size: [2, -1] leaves both width and height as they
    // were.
    if (Vector2 size; ReadChecked(fields, "size", size, NotNegativeSize, kNotNegative)) renderer.SetSize(size);
}

// All or nothing: the mask is built in a local and handed over after the last name is resolved, so
// one unknown name keeps the camera's previous mask. An empty array is valid and sets a mask of 0.
void ReadCullingMask(Camera& camera, TemplateFields& fields) {
    std::vector<std::string> names;
    if (!fields.Read("cullingMask", names)) return;
    int mask = 0;
    for (const std::string& name : names) {
        const int layer = LayerMask::NameToLayer(name);
        if (layer < 0) {
            fields.Error("cullingMask", "names no layer: '" + name + "'");
            return;
        }
        // One bit per layer number: layers 0 and 5 give 1 | 32 = 33. Naming a layer twice changes
        // nothing, and layer 31 lands on the sign bit, so a mask may be a negative int.
        mask |= 1 << layer;
    }
    camera.SetCullingMask(mask);
}

void ReadViewport(Camera& camera, TemplateFields& fields) {
    std::vector<float> rect;
    if (!fields.Read("viewport", rect)) return;
    // The count is tested first, which keeps the indexing of rect[2] and rect[3] within the
    // vector. x and y are not limited: [-0.5, 0, 1, 1] passes, [0, 0, 0, 1] does not.
    if (rect.size() != 4 || rect[2] <= 0.0f || rect[3] <= 0.0f) {
        fields.Error("viewport", "must be [x, y, width, height] with a width and height above 0");
        return;
    }
    camera.SetRect({rect[0], rect[1], rect[2], rect[3]});
}

constexpr FieldChoice<CameraClearFlags> kClearFlags[] = {
    {"solidColor", CameraClearFlags::SolidColor}, {"nothing", CameraClearFlags::Nothing}};

void ReadCamera(Camera& camera, TemplateFields& fields) {
    if (float size = 0.0f; ReadChecked(fields, "orthographicSize", size, Positive, "must be above 0"))
        camera.SetOrthographicSize(size);
    ReadInto(fields, "backgroundColor", camera, &Camera::SetBackgroundColor);
    ReadInto(fields, "depth", camera, &Camera::SetDepth);
    ReadCullingMask(camera, fields);
    // The value-initialised flags are a placeholder; the setter runs just when ReadChoice has
    // replaced them with a listed value.
    if (CameraClearFlags flags{}; ReadChoice(fields, "clearFlags", kClearFlags, flags)) camera.SetClearFlags(flags);
    ReadViewport(camera, fields);
}

void ReadLineRenderer(LineRenderer& line, TemplateFields& fields) {
    ReadRendererFields(line, fields);
    // One entry of the wrong shape refuses the whole array, so the line does not end up with part
    // of its points.
    if (std::vector<Vector3> positions; fields.Read("positions", positions)) line.SetPositions(positions);
    if (float width = 0.0f; ReadChecked(fields, "startWidth", width, NotNegative, kNotNegative))
        line.SetStartWidth(width);
    if (float width = 0.0f; ReadChecked(fields, "endWidth", width, NotNegative, kNotNegative)) line.SetEndWidth(width);
    ReadInto(fields, "startColor", line, &LineRenderer::SetStartColor);
    ReadInto(fields, "endColor", line, &LineRenderer::SetEndColor);
    ReadInto(fields, "useWorldSpace", line, &LineRenderer::SetUseWorldSpace);
}

// A number (a constant) or [min, max], with min <= max and min >= lowest.
void ReadRange(TemplateFields& fields, std::string_view name, ParticleRange& out, float lowest) {
    // Raw is used because the field has two accepted shapes. It also counts the field as read,
    // which keeps it out of TemplateFields::Unread even if it is refused below.
    const nlohmann::json* raw = fields.Raw(name);
    if (!raw) return;
    float constant = 0.0f;
    Vector2 pair;
    ParticleRange range;
    // A lone number becomes a range with equal ends: 5 gives {5, 5}, while [1, 3] gives {1, 3}.
    if (ReadTemplateValue(*raw, constant)) {
        range = {constant, constant};
    } else if (ReadTemplateValue(*raw, pair)) {
        range = {pair.x, pair.y};
    } else {
        fields.Error(name, "is neither a number nor [min, max]: " + raw->dump());
        return;
    }
    // A constant meets min <= max by construction, so just the lower bound can refuse it. With
    // lowest 0, [3, 1] and -1 are refused; with kAnyNumber, [-2, 5] passes.
    if (range.min > range.max || range.min < lowest) {
        // The wording assumes `lowest` is either 0 or kAnyNumber; another bound would need its own
        // text.
        fields.Error(name, "must have min <= max" + std::string(lowest > kAnyNumber ? " and not be negative" : "") +
                               ", not " + raw->dump());
        return;
    }
    out = range;
}

// Replaces the whole list or leaves it alone: the first bad entry logs one error and ends the
// read. An empty array is valid and clears the bursts.
void ReadBursts(TemplateFields& fields, std::vector<ParticleBurst>& out) {
    const nlohmann::json* raw = fields.Raw("bursts");
    if (!raw) return;
    const auto refuse = [&] {
        fields.Error("bursts", "must be [{\"time\": seconds, \"count\": particles}, ...] in time order, times not "
                               "negative and counts at least 1, not " + raw->dump());
    };
    if (!raw->is_array()) return refuse();
    std::vector<ParticleBurst> bursts;
    for (const nlohmann::json& entry : *raw) {
        ParticleBurst burst;
        // The order matters: `contains` comes before entry["time"], since indexing a const JSON
        // object by a missing key is undefined. Size 2 with both keys present rules out extra
        // keys. Times may repeat, so 0, 0.5, 0.5 passes and 1, 0.5 does not.
        const bool valid = entry.is_object() && entry.size() == 2 && entry.contains("time") &&
                           entry.contains("count") && ReadTemplateValue(entry["time"], burst.time) &&
                           ReadTemplateValue(entry["count"], burst.count) && burst.time >= 0.0f && burst.count >= 1 &&
                           (bursts.empty() || bursts.back().time <= burst.time);
        if (!valid) return refuse();
        bursts.push_back(burst);
    }
    out = std::move(bursts);
}

void ReadColorOverLifetime(TemplateFields& fields, ParticleEffectSettings& settings) {
    std::vector<Color> gradient;
    if (!fields.Read("colorOverLifetime", gradient)) return;
    if (gradient.size() != 2) {
        fields.Error("colorOverLifetime", "must be two colours, [start, end]");
        return;
    }
    // The flag is switched on together with both colours, once the pair is known to be complete.
    settings.colorOverLifetime = true;
    settings.lifeStartColor = gradient[0];
    settings.lifeEndColor = gradient[1];
}

// Read before the effect's object is first enabled, so that the first Play sees them all.
void ReadParticleEffect(ParticleEffect& effect, TemplateFields& fields) {
    ReadRendererFields(effect, fields);
    ReadInto(fields, "playOnAwake", effect, &ParticleEffect::SetPlayOnAwake);
    // The reads below write straight into the live settings. That works because each read leaves
    // its target untouched when the field is absent or refused.
    ParticleEffectSettings& settings = effect.MutableSettings();
    ReadChecked(fields, "duration", settings.duration, Positive, "must be above 0");
    fields.Read("loop", settings.loop);
    ReadRange(fields, "startLifetime", settings.startLifetime, 0.0f);
    ReadRange(fields, "startSpeed", settings.startSpeed, kAnyNumber);
    ReadRange(fields, "startSize", settings.startSize, 0.0f);
    fields.Read("startColor", settings.startColor);
    ReadColorOverLifetime(fields, settings);
    fields.Read("gravity", settings.gravity);
    ReadChecked(fields, "emissionRate", settings.emissionRate, NotNegative, kNotNegative);
    ReadBursts(fields, settings.bursts);
    ReadChecked(fields, "maxParticles", settings.maxParticles, NotNegative, kNotNegative);
    ReadChecked(fields, "shapeRadius", settings.shapeRadius, NotNegative, kNotNegative);
    fields.Read("directionDegrees", settings.directionDegrees);
    ReadChecked(
        fields, "spreadDegrees", settings.spreadDegrees, [](float degrees) { return degrees >= 0.0f && degrees <= 360.0f; },
        "must be within 0..360");
    // Read as a signed int so that a negative seed can be refused before the cast; -1 would
    // otherwise turn into 4294967295.
    if (int seed = 0; ReadChecked(fields, "randomSeed", seed, NotNegative, kNotNegative))
        settings.randomSeed = static_cast<std::uint32_t>(seed);
}

void ReadCircleCollider(CircleCollider2D& collider, TemplateFields& fields) {
    if (float radius = 0.0f; ReadChecked(fields, "radius", radius, NotNegative, kNotNegative))
        collider.SetRadius(radius);
    ReadInto(fields, "offset", collider, &Collider2D::SetOffset);
}

void ReadBoxCollider(BoxCollider2D& collider, TemplateFields& fields) {
    if (Vector2 size; ReadChecked(fields, "size", size, NotNegativeSize, kNotNegative)) collider.SetSize(size);
    ReadInto(fields, "offset", collider, &Collider2D::SetOffset);
}

void ReadPolygonCollider(PolygonCollider2D& collider, TemplateFields& fields) {
    // The local vector is not needed after this call, so its points are moved along.
    if (std::vector<Vector2> points; fields.Read("points", points)) collider.SetPoints(std::move(points));
}

void ReadRigidbody(Rigidbody2D& body, TemplateFields& fields) {
    ReadInto(fields, "simulated", body, &Rigidbody2D::SetSimulated);
}

}  // namespace

// The text is what a template writes as a component's "type". Changing one breaks the templates
// that use it, even if the class keeps its name.
void RegisterEngineComponents(ComponentRegistry& registry) {
    registry.Register<SpriteRenderer>("SpriteRenderer", ReadSpriteRenderer);
    registry.Register<Camera>("Camera", ReadCamera);
    registry.Register<LineRenderer>("LineRenderer", ReadLineRenderer);
    registry.Register<ParticleEffect>("ParticleEffect", ReadParticleEffect);
    registry.Register<CircleCollider2D>("CircleCollider2D", ReadCircleCollider);
    registry.Register<BoxCollider2D>("BoxCollider2D", ReadBoxCollider);
    registry.Register<PolygonCollider2D>("PolygonCollider2D", ReadPolygonCollider);
    registry.Register<Rigidbody2D>("Rigidbody2D", ReadRigidbody);
}

}  // namespace engine
