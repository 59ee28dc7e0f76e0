// The import of each asset kind: text as read, pictures decoded on the worker and uploaded on the
// main thread, atlases with the picture beside them, fonts resolved to files.
#include "runtime/engine/assets/internal/AssetImport.h"

#include "runtime/engine/assets/AssetPaths.h"
#include "runtime/engine/assets/FontAsset.h"
#include "runtime/engine/assets/FontFiles.h"
#include "runtime/engine/assets/ImageDecoder.h"
#include "runtime/engine/assets/SpriteAtlas.h"
#include "runtime/engine/assets/SpriteAtlasFile.h"
#include "runtime/engine/assets/TextAsset.h"
#include "runtime/engine/assets/TextureAsset.h"
#include "runtime/engine/assets/templates/ObjectTemplate.h"
#include "runtime/engine/render/RenderBackend.h"

namespace engine::detail {
namespace {

using FinishResult = AssetResult<std::unique_ptr<Asset>>;

// Makes an asset in two steps. PrepareAsset picks one function per asset type, which reads and
// checks the content and returns either a PreparedAsset or a failure; Finish then yields the
// asset. Text, fonts and object templates are complete after the first step and travel in a
// ReadyAsset, while textures and atlases carry decoded pixels to UploadTexture, which needs the
// render backend. Failures are returned as values with a path, a status and a message, and damage
// that does not stop the load goes along in `problems`.
Preparation Failed(AssetFailure failure) { return {nullptr, std::move(failure)}; }
Preparation Failed(const std::string& assetPath, AssetLoadStatus status, std::string message) {
    return {nullptr, {assetPath, status, std::move(message)}};
}

// An asset that was complete on the worker.
class ReadyAsset final : public PreparedAsset {
public:
    explicit ReadyAsset(std::unique_ptr<Asset> asset) : m_Asset(std::move(asset)) {}
    // Needs no renderer, so it succeeds with a null one too. The asset is moved out, so a second
    // call would hand over null.
    FinishResult Finish(RenderBackend*) override { return FinishResult::Success(std::move(m_Asset)); }

private:
    std::unique_ptr<Asset> m_Asset;
};

Preparation Ready(std::unique_ptr<Asset> asset, std::vector<std::string> problems = {}) {
    auto prepared = std::make_unique<ReadyAsset>(std::move(asset));
    prepared->problems = std::move(problems);
    return {std::move(prepared), {}};
}

// Called from Finish. A null backend gives NoRenderer and a texture id that is none gives
// DecodeError, so callers can tell a set-up without rendering from a refused picture. The path
// only labels the failure: for an atlas it is the atlas file, not its picture.
AssetResult<TextureId> UploadTexture(RenderBackend* renderer, const RgbaImage& image, const std::string& assetPath) {
    if (!renderer) {
        return AssetResult<TextureId>::Failure(
            assetPath, AssetLoadStatus::NoRenderer,
            "cannot load texture '" + assetPath + "': the asset system has no render backend");
    }
    const TextureId texture = renderer->CreateTexture(image.size, image.pixels);
    if (texture.IsNone()) {
        return AssetResult<TextureId>::Failure(
            assetPath, AssetLoadStatus::DecodeError,
            "cannot load texture '" + assetPath + "': the render backend refused it");
    }
    return AssetResult<TextureId>::Success(texture);
}

// A failed read passes on the source's own failure; only bytes that were read but do not decode
// become DecodeError.
AssetResult<RgbaImage> ReadImage(const AssetSource& source, const std::string& assetPath) {
    AssetResult<std::string> bytes = source.Read(assetPath);
    if (!bytes.Ok()) return AssetResult<RgbaImage>::Failure(std::move(bytes.failure));
    std::string error;
    std::optional<RgbaImage> image = DecodeImage(*bytes.value, error);
    if (!image) {
        return AssetResult<RgbaImage>::Failure(assetPath, AssetLoadStatus::DecodeError,
                                               "cannot decode picture '" + assetPath + "': " + error);
    }
    return AssetResult<RgbaImage>::Success(std::move(*image));
}

// Keeps the decoded pixels from the worker until Finish uploads them. The asset takes over just
// the texture id and the size, so the pixels go when this object does.
class PreparedTexture final : public PreparedAsset {
public:
    PreparedTexture(std::string path, RgbaImage image) : m_Path(std::move(path)), m_Image(std::move(image)) {}
    FinishResult Finish(RenderBackend* renderer) override {
        AssetResult<TextureId> texture = UploadTexture(renderer, m_Image, m_Path);
        if (!texture.Ok()) return FinishResult::Failure(std::move(texture.failure));
        return FinishResult::Success(std::make_unique<TextureAsset>(m_Path, *texture.value, m_Image.size));
    }

private:
    std::string m_Path;
    RgbaImage m_Image;
};

// The sprites were already checked against this picture's size on the worker. Finish moves them
// into the atlas, whose constructor gives them the new texture id, so a second call would find
// none left.
class PreparedAtlas final : public PreparedAsset {
public:
    PreparedAtlas(std::string path, RgbaImage image, std::vector<Sprite> sprites)
        : m_Path(std::move(path)), m_Image(std::move(image)), m_Sprites(std::move(sprites)) {}
    FinishResult Finish(RenderBackend* renderer) override {
        AssetResult<TextureId> texture = UploadTexture(renderer, m_Image, m_Path);
        if (!texture.Ok()) return FinishResult::Failure(std::move(texture.failure));
        return FinishResult::Success(
            std::make_unique<SpriteAtlas>(m_Path, *texture.value, m_Image.size, std::move(m_Sprites)));
    }

private:
    std::string m_Path;
    RgbaImage m_Image;
    std::vector<Sprite> m_Sprites;
};

Preparation PrepareText(const AssetSource& source, const std::string& assetPath) {
    AssetResult<std::string> bytes = source.Read(assetPath);
    if (!bytes.Ok()) return Failed(std::move(bytes.failure));
    return Ready(std::make_unique<TextAsset>(assetPath, std::move(*bytes.value)));
}

Preparation PrepareTexture(const AssetSource& source, const std::string& assetPath) {
    AssetResult<RgbaImage> image = ReadImage(source, assetPath);
    if (!image.Ok()) return Failed(std::move(image.failure));
    return {std::make_unique<PreparedTexture>(assetPath, std::move(*image.value)), {}};
}

// Parses the atlas first, as only its content names the picture, then reads the picture and drops
// the sprites that do not fit it. An atlas without its picture fails as a whole.
Preparation PrepareSpriteAtlas(const AssetSource& source, const std::string& assetPath) {
    AssetResult<std::string> bytes = source.Read(assetPath);
    if (!bytes.Ok()) return Failed(std::move(bytes.failure));
    std::string error;
    std::vector<std::string> problems;
    std::optional<SpriteAtlasFile> file = ParseSpriteAtlasFile(*bytes.value, assetPath, error, problems);
    // `error` already starts with "sprite atlas '...'", so just the verb is put before it.
    // Problems gathered up to here are dropped with the failure.
    if (!file) return Failed(assetPath, AssetLoadStatus::DecodeError, "cannot load " + error);
    const std::string texturePath = std::string(AssetFolderOf(assetPath)) + "/" + file->texture;
    // The picture name comes from the file's content, so the check already made on the atlas path
    // does not cover it; the joined path is checked before anything is read from it.
    if (const std::string refusal = CheckAssetPath(texturePath); !refusal.empty()) {
        return Failed(assetPath, AssetLoadStatus::RefusedPath,
                      "cannot load sprite atlas '" + assetPath + "': its texture '" +
                          PrintableAssetPath(file->texture) + "' is refused: " + refusal);
    }
    AssetResult<RgbaImage> image = ReadImage(source, texturePath);
    if (!image.Ok()) {
        // Reported under the atlas path, which is what was asked for, with the picture's status
        // kept and its message nested.
        return Failed(assetPath, image.failure.status,
                      "cannot load sprite atlas '" + assetPath + "': " + image.failure.message);
    }
    // Has to run while the picture's size and the sprite list are both still here: the next line
    // moves them away.
    DropSpritesOutside(*file, image.value->size, assetPath, problems);
    auto prepared = std::make_unique<PreparedAtlas>(assetPath, std::move(*image.value), std::move(file->sprites));
    prepared->problems = std::move(problems);
    return {std::move(prepared), {}};
}

Preparation PrepareFont(const AssetSource& source, const std::string& assetPath) {
    FontFileChoice choice = ChooseFontFile(source, assetPath);
    // An empty file name means that there is no font to use, not even a default, and `missing`
    // says why. With a default the load succeeds and the `missing` message becomes a problem
    // instead.
    if (choice.file.empty()) return Failed(std::move(choice.missing));
    std::vector<std::string> problems;
    if (choice.isDefault) problems.push_back(std::move(choice.missing.message));
    return Ready(std::make_unique<FontAsset>(assetPath, std::move(choice.file), choice.isDefault), std::move(problems));
}

Preparation PrepareObjectTemplate(const AssetSource& source, const std::string& assetPath) {
    AssetResult<std::string> bytes = source.Read(assetPath);
    if (!bytes.Ok()) return Failed(std::move(bytes.failure));
    std::string error;
    std::vector<std::string> problems;
    std::unique_ptr<ObjectTemplate> parsed = ParseObjectTemplate(*bytes.value, assetPath, error, problems);
    if (!parsed) return Failed(assetPath, AssetLoadStatus::DecodeError, "cannot load " + error);
    return Ready(std::move(parsed), std::move(problems));
}

}  // namespace

Preparation PrepareAsset(AssetType type, const AssetSource& source, const std::string& assetPath) {
    // There is no default case: a type without an importer leaves the switch and ends in the
    // failure below, which names the type.
    switch (type) {
        case AssetType::Text: return PrepareText(source, assetPath);
        case AssetType::Texture: return PrepareTexture(source, assetPath);
        case AssetType::SpriteAtlas: return PrepareSpriteAtlas(source, assetPath);
        case AssetType::Font: return PrepareFont(source, assetPath);
        case AssetType::ObjectTemplate: return PrepareObjectTemplate(source, assetPath);
    }
    return Failed(assetPath, AssetLoadStatus::DecodeError,
                  std::string("cannot load '") + assetPath + "' as " + AssetTypeName(type) + ": no importer");
}

}  // namespace engine::detail
