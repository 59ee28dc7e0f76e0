// Sprite fields of templates: where a sprite comes from (an atlas file and a sprite name, a picture
// file, or an atlas by name through late binding), its delivery once loaded, and loading them ahead.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/engine/assets/AssetSystem.h"
#include "runtime/engine/assets/templates/ObjectTemplate.h"
#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/render/Sprite.h"

namespace engine {

// The three ways a template writes a sprite:
//   {"atlas": "Assets/.../Snake_Body.spriteatlas", "name": "Body_01"}  a sprite of an atlas file
//   {"texture": "Assets/.../Map_Ground_1.png"}                         a whole picture file
//   "Snake_Body/Body_01"                                                atlas name / sprite name, late bound
struct TemplateSpriteSource {
    enum class Kind { AtlasFile, Picture, AtlasByName };

    Kind kind = Kind::AtlasFile;
    std::string asset;       // the atlas or picture asset path; the atlas name for AtlasByName
    std::string spriteName;  // empty for Picture
};

// Null, with `problem` saying why, when the value is none of the three shapes.
std::optional<TemplateSpriteSource> ParseTemplateSpriteSource(const nlohmann::json& value, std::string& problem);

// Reads the sprite field `name` and calls `assign` with the sprite once it is there: before returning
// when its atlas or picture is loaded already (or the named atlas registered), else on the main
// thread in a later frame, after AssetSystem::Current() has loaded it (or the game handed the named
// atlas in). A sprite that cannot be had (a malformed field, a failed load, no such sprite in the
// atlas, no asset system) is logged naming the template, node, component and field, and `assign`
// never runs. `assign` may run after the component is gone: capture a Ref and check it.
void ReadTemplateSprite(TemplateFields& fields, std::string_view name, std::function<void(const Sprite&)> assign);

// Loads at once, on this thread, every atlas and picture file that a sprite field anywhere in the
// template names (any field value of the first two shapes above), so that instantiating it shows
// them in the first frame. Failures are logged by the asset system; false when any load failed.
bool LoadTemplateSpritesNow(const ObjectTemplate& objectTemplate, AssetSystem& assets);

}  // namespace engine
