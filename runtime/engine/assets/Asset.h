// The base of every loaded asset (text, texture, sprite atlas, font, object template), the kinds a
// load can ask for, and the failure a load reports instead of an asset.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "runtime/engine/render/TextureId.h"

namespace engine {

enum class AssetType : std::uint8_t {
    Text,            // TextAsset: the file's bytes, read as text or as bytes
    Texture,         // TextureAsset: a picture file (PNG) made into a texture
    SpriteAtlas,     // SpriteAtlas: a .spriteatlas file and the picture it names
    Font,            // FontAsset: the font file the text engine opens
    ObjectTemplate,  // ObjectTemplate: a .template file, a tree of objects to instantiate
};

// "text", "texture", ... for messages.
const char* AssetTypeName(AssetType type);

enum class AssetLoadStatus : std::uint8_t {
    MissingFile,  // no file at the path the asset path maps to
    RefusedPath,  // the path is malformed or would leave the asset folder
    ReadError,    // the file exists but could not be read
    DecodeError,  // the bytes are not a valid asset of the kind asked for
    WrongType,    // the path is already loaded (or loading) as another kind
    NoRenderer,   // a texture was asked for but the asset system has no render backend
};

struct AssetFailure {
    std::string assetPath;
    AssetLoadStatus status = AssetLoadStatus::MissingFile;
    std::string message;  // one line that names the asset path and what went wrong
};

// A value or the failure that stopped it.
template <class T>
struct AssetResult {
    std::optional<T> value;
    AssetFailure failure;  // meaningful only without a value

    static AssetResult Success(T v) { return {std::move(v), {}}; }
    static AssetResult Failure(std::string assetPath, AssetLoadStatus status, std::string message) {
        return {std::nullopt, {std::move(assetPath), status, std::move(message)}};
    }
    static AssetResult Failure(AssetFailure failure) { return {std::nullopt, std::move(failure)}; }
    bool Ok() const { return value.has_value(); }
};

// Loaded assets are owned by the asset system's cache and live until they are unloaded; keep the
// path (and look it up again) or the values they hand out (texture ids, sprites), not the pointer.
class Asset {
public:
    virtual ~Asset() = default;
    virtual AssetType Type() const = 0;
    const std::string& Path() const { return m_Path; }
    // The texture the asset system destroys when it unloads this asset; none for most kinds.
    virtual TextureId TextureToRelease() const { return {}; }

protected:
    explicit Asset(std::string path) : m_Path(std::move(path)) {}
    Asset(const Asset&) = default;
    Asset& operator=(const Asset&) = default;

private:
    std::string m_Path;
};

// The asset as T when it is one (T::kType names its kind), else nullptr.
template <class T>
const T* AssetAs(const Asset* asset) {
    return asset && asset->Type() == T::kType ? static_cast<const T*>(asset) : nullptr;
}

}  // namespace engine
