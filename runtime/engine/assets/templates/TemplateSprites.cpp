// Sprite fields: the three shapes, delivery from the asset system's cache, its asynchronous loads or
// the sprite atlas manager, and the loads a template's sprites need, done ahead of instantiation.
#include "runtime/engine/assets/templates/TemplateSprites.h"

#include <set>

#include "runtime/engine/assets/SpriteAtlas.h"
#include "runtime/engine/assets/TextureAsset.h"
#include "runtime/engine/core/Log.h"

namespace engine {
namespace {

using SpriteAssign = std::function<void(const Sprite&)>;

// Sprites a template asks for wait behind nothing else; the game raises its own loads above them.
constexpr int kSpriteLoadPriority = 0;

// The result points into `object` and is valid only while that JSON value lives unchanged. Null
// covers both a missing key and a value that is not text.
const std::string* TextMember(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

// `where` names the template, node, component and field, for the log.
void Deliver(const Sprite* sprite, std::string_view atlas, const std::string& spriteName, const std::string& where,
             const SpriteAssign& assign) {
    if (sprite) {
        assign(*sprite);
        return;
    }
    Log::Error(where + ": atlas '" + std::string(atlas) + "' has no sprite '" + spriteName +
               "'; the sprite stays empty");
}

// `use` runs before returning when the asset is cached, else once a later frame has loaded it.
template <class T>
void WhenLoaded(AssetSystem& assets, const std::string& assetPath, const std::string& where,
                std::function<void(const T&)> use) {
    if (const T* loaded = assets.Get<T>(assetPath)) {
        use(*loaded);
        return;
    }
    // `use` can be moved here because the cached case has already returned. The failure callback
    // holds its own copy of `where`, since it may run long after the caller's string is gone.
    assets.LoadAsync<T>(assetPath, kSpriteLoadPriority, std::move(use), [where](const AssetFailure& failure) {
        Log::Error(where + ": " + failure.message + "; the sprite stays empty");
    });
}

// Turns a parsed source into a request. The callbacks capture text and `assign` by value, because
// they can run in a later frame when `source` and `where` no longer exist.
void RequestSprite(AssetSystem& assets, const TemplateSpriteSource& source, const std::string& where,
                   SpriteAssign assign) {
    switch (source.kind) {
    case TemplateSpriteSource::Kind::Picture:
        // A picture has no name to look up, so there is no missing-sprite case and Deliver is not
        // needed.
        WhenLoaded<TextureAsset>(assets, source.asset, where,
                                 [assign](const TextureAsset& picture) { assign(picture.WholeSprite()); });
        break;
    case TemplateSpriteSource::Kind::AtlasFile:
        WhenLoaded<SpriteAtlas>(assets, source.asset, where,
                                [assign, where, spriteName = source.spriteName](const SpriteAtlas& atlas) {
                                    Deliver(atlas.GetSprite(spriteName), atlas.Path(), spriteName, where, assign);
                                });
        break;
    case TemplateSpriteSource::Kind::AtlasByName:
        // Here source.asset is an atlas name, not a path, so the request goes to the atlas manager
        // instead of a file load. A null sprite ends in Deliver's error.
        assets.Atlases().RequestSprite(
            source.asset, source.spriteName,
            [assign, where, atlas = source.asset, spriteName = source.spriteName](const Sprite* sprite) {
                Deliver(sprite, atlas, spriteName, where, assign);
            });
        break;
    }
}

// Gathers file sources depth first from the top-level field values of every component; values
// nested deeper are not searched. Atlases given by name are left out because they name no file to
// load. Duplicates stay in and are dropped by LoadTemplateSpritesNow.
void CollectFileSources(const TemplateNode& node, std::vector<TemplateSpriteSource>& out) {
    for (const TemplateComponent& component : node.components) {
        if (!component.fields.is_object()) continue;
        for (const auto& [key, value] : component.fields.items()) {
            // Most kinds of field are not sprites, so a failed parse is normal here and its
            // message is dropped.
            std::string ignored;
            std::optional<TemplateSpriteSource> source = ParseTemplateSpriteSource(value, ignored);
            if (source && source->kind != TemplateSpriteSource::Kind::AtlasByName) out.push_back(std::move(*source));
        }
    }
    for (const TemplateNode& child : node.children) CollectFileSources(child, out);
}

}  // namespace

// `problem` is written only on failure. The shape alone decides, whatever the field is called,
// which lets CollectFileSources try it on every field.
std::optional<TemplateSpriteSource> ParseTemplateSpriteSource(const nlohmann::json& value, std::string& problem) {
    using Kind = TemplateSpriteSource::Kind;
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        // The first slash splits the text: "UI/Icons/Star" gives atlas "UI" and sprite
        // "Icons/Star". "/Star" and "UI/" are refused because one side would be empty.
        const std::size_t slash = text.find('/');
        if (slash != std::string::npos && slash > 0 && slash + 1 < text.size())
            return TemplateSpriteSource{Kind::AtlasByName, text.substr(0, slash), text.substr(slash + 1)};
    } else if (value.is_object()) {
        const std::string* atlas = TextMember(value, "atlas");
        const std::string* name = TextMember(value, "name");
        const std::string* texture = TextMember(value, "texture");
        // The exact size makes an extra or misspelt key an error instead of being silently
        // ignored: an atlas and name plus a third key match no shape.
        if (atlas && name && value.size() == 2) return TemplateSpriteSource{Kind::AtlasFile, *atlas, *name};
        if (texture && value.size() == 1) return TemplateSpriteSource{Kind::Picture, *texture, {}};
    }
    problem = "is not a sprite ({\"atlas\": path, \"name\": sprite}, {\"texture\": path} or \"Atlas/Sprite\"): " +
              value.dump();
    return std::nullopt;
}

void ReadTemplateSprite(TemplateFields& fields, std::string_view name, std::function<void(const Sprite&)> assign) {
    // An absent field is not an error: nothing is logged here and `assign` never runs.
    const nlohmann::json* value = fields.Raw(name);
    if (!value) return;
    std::string problem;
    const std::optional<TemplateSpriteSource> source = ParseTemplateSpriteSource(*value, problem);
    if (!source) {
        fields.Error(name, problem);
        return;
    }
    // Looked up after parsing, so a malformed field is reported as such even when no asset system
    // is running.
    AssetSystem* assets = AssetSystem::Current();
    if (!assets) {
        fields.Error(name, "cannot be loaded: no asset system is running");
        return;
    }
    RequestSprite(*assets, *source, fields.Where() + ", field '" + std::string(name) + "'", std::move(assign));
}

bool LoadTemplateSpritesNow(const ObjectTemplate& objectTemplate, AssetSystem& assets) {
    std::vector<TemplateSpriteSource> sources;
    CollectFileSources(objectTemplate.Root(), sources);
    std::set<std::string> tried;
    bool allLoaded = true;
    for (const TemplateSpriteSource& source : sources) {
        // Each path is tried once, even if its first load failed. Should a path appear both as a
        // picture and as an atlas, the first one met decides the type.
        if (!tried.insert(source.asset).second) continue;
        const AssetType type =
            source.kind == TemplateSpriteSource::Kind::Picture ? AssetType::Texture : AssetType::SpriteAtlas;
        // LoadNow stands left of && so that it runs even after an earlier failure; swapped, the
        // first failure would skip all remaining loads. A template without file sprites returns
        // true.
        allLoaded = assets.LoadNow(source.asset, type) != nullptr && allLoaded;
    }
    return allLoaded;
}

}  // namespace engine
