// Names of the asset kinds, for messages.
#include "runtime/engine/assets/Asset.h"

namespace engine {

const char* AssetTypeName(AssetType type) {
    switch (type) {
        case AssetType::Text: return "text";
        case AssetType::Texture: return "texture";
        case AssetType::SpriteAtlas: return "sprite atlas";
        case AssetType::Font: return "font";
        case AssetType::ObjectTemplate: return "object template";
    }
    return "unknown asset";
}

}  // namespace engine
