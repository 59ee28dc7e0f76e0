// Pictures on screen by name: sprites of atlases and single sprite files put on UI images and sprite
// renderers, each atlas or file loaded once and cached for the run, requests made during a load served
// when it completes; and remote pictures by web address.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/LatestRequests.h"
#include "framework/ui/NetImageCache.h"
#include "runtime/engine/assets/SpriteAtlas.h"
#include "runtime/engine/render/Sprite.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class Image;
class SpriteRenderer;
}  // namespace engine

namespace qk {

// Main thread only. Calls return at once: a target whose sprite is not cached is switched off, waits
// (held by checked reference, so a target destroyed meanwhile is skipped) and is switched on when its
// atlas or file arrives. The latest request for a target wins: one that waits is dropped when a later
// request for the same target is made (a recycled list cell asks for one icon after another). Loads go
// through the registry's resource component and complete on a later frame. Each path is not
// requested, loading or loaded. A failed load is logged once and forgotten: its waiting targets stay
// hidden, and the next request for the path loads it again. Atlas paths are atlas names ("Common");
// image paths are "<atlas path>/<sprite name>" for the one-string atlas forms and file paths (resolved
// by the path style) for single sprites.
class UIUtils {
public:
    using AtlasCallback = std::function<void(const engine::SpriteAtlas& atlas)>;
    using SpriteCallback = std::function<void(const engine::Sprite& sprite)>;
    using FailCallback = std::function<void()>;

    // Path styles of single sprites: how a path becomes the asset path. Any other value: the path is
    // the asset path itself.
    static constexpr int PathStyleUISprite = 1;   // "UI/<path>.png"
    static constexpr int PathStyleTexture = 2;    // "Texture/<path>.png"
    static constexpr int PathStyleUIFull = 3;     // "UI/<path>", the path with its extension
    static constexpr int PathStyleModuleFull = 4; // "Modules/<path>"

    // Splits `imagePath` at its last "/" into atlas path and sprite name, root "UI". A path without
    // "/" is logged as an error and does nothing.
    static void ReplaceImageInAtlas(engine::Image* obj, std::string_view imagePath, bool setNativeSize);
    // The sprite `imageName` of the atlas on the image. A sprite the atlas lacks keeps the image hidden
    // (logged once, and remembered as lacking). With `setNativeSize`, SetNativeSize once a sprite is there.
    static void ReplaceImageInAtlas(engine::Image* obj, std::string_view atlasPath, std::string_view imageName,
                                    bool setNativeSize, std::string_view rootName);
    static void ReplaceSpriteRendererInAtlas(engine::SpriteRenderer* obj, std::string_view imagePath,
                                             bool setNativeSize);
    // As the image form. Without `setNativeSize` the renderer keeps its size; with it, it takes the
    // sprite's own world size (pixels over pixels per unit).
    static void ReplaceSpriteRendererInAtlas(engine::SpriteRenderer* obj, std::string_view atlasPath,
                                             std::string_view imageName, bool setNativeSize,
                                             std::string_view rootName);

    // The atlas to the callback: before returning when cached, else once loaded (from the "UI" root;
    // ReplaceAtlas2 from the "Modules" root). Every callback waiting for an atlas gets it, in request
    // order; none is called when the load fails. The atlas is valid during the call.
    static void ReplaceAtlas(std::string_view atlasPath, AtlasCallback callback);
    static void ReplaceAtlas2(std::string_view atlasPath, AtlasCallback callback);
    static void ReplaceAtlasByRootName(std::string_view atlasPath, AtlasCallback callback, std::string_view rootName);

    // The cache key of an atlas sprite: "<atlas path>/<sprite name>".
    static std::string FormatImagePath(std::string_view atlasPath, std::string_view imageName);
    // The image's own native size, then scaled by the sprite's pixels per unit over 100 (anchors kept),
    // so that the image shows the sprite's pixels whatever its density.
    static void SetNativeSize(engine::Image& img);

    // A single sprite file on the image (a whole picture, pivot at its centre), cached by `imagePath`
    // alone (the same path under two styles shares one entry). `callBack` (may be empty) gets the
    // sprite: before returning when cached, else once loaded, also when the target is gone by then (not
    // when a later request for the target replaced this one).
    static void ReplaceUIImage(engine::Image* obj, std::string_view imagePath, bool setNativeSize, int pathStyle,
                               SpriteCallback callBack = {});
    // As ReplaceUIImage for a renderer, with the renderer's size rule of ReplaceSpriteRendererInAtlas.
    static void ReplaceSpriteRenderer(engine::SpriteRenderer* obj, std::string_view imagePath, bool setNativeSize,
                                      int pathStyle, SpriteCallback callBack = {});

    // A remote picture on the image (switched off until then), one download per address however many
    // ask, kept for the run (see NetImageCache: http and https only, whole 2xx picture replies of
    // bounded size). The sprite covers the picture, its pivot at the centre when `isCenterPivot`, else
    // at the bottom left. `onSucceed` gets it; `onFail` runs when there is none (an empty `url` before
    // returning). A request replaced by a later one for the same image calls neither.
    static void GetNetImage(const std::string& url, engine::Image* uiImage, SpriteCallback onSucceed,
                            FailCallback onFail, bool isCenterPivot);
    // As above; on failure `onFail`, then the sprite `defaultImage` of the atlas `defaultAltas` (root
    // `rootName`) on the image.
    static void GetNetImage(const std::string& url, engine::Image* uiImage, std::string_view defaultAltas,
                            std::string_view defaultImage, SpriteCallback onSucceed, FailCallback onFail,
                            std::string_view rootName, bool isCenterPivot);

    // Empties the sprite and atlas caches; waiting requests stay and are served when their loads end,
    // and later requests load again.
    static void Init();
    // Every path back to not requested: the caches (remote pictures too) and waiting requests are
    // dropped, and loads still under way are ignored when they complete. The framework's shutdown calls
    // it on restart and quit.
    static void CleanCache();

private:
    // One waiting request; which fields are filled depends on the request (the others stay empty).
    struct OnImageLoadTask {
        engine::Ref<engine::Image> Img;
        engine::Ref<engine::SpriteRenderer> Renderer;
        bool SetNativeSize = false;
        std::string AtlasImageName;   // atlas sprite requests only
        UIUtils::AtlasCallback AtlasCallback;    // atlas callback requests only
        UIUtils::SpriteCallback SpriteCallback;  // single sprite requests only
        std::uint64_t Request = 0;               // of the target, for LatestRequests

        engine::ObjectId TargetId() const { return Img.Id() != 0 ? Img.Id() : Renderer.Id(); }
    };
    using TaskLists = std::map<std::string, std::vector<OnImageLoadTask>, std::less<>>;

    template <class Target>
    static void ReplaceInAtlas(Target* obj, std::string_view atlasPath, std::string_view imageName,
                               bool setNativeSize, std::string_view rootName, std::string_view operation);
    template <class Target>
    static void ReplaceSingle(Target* obj, std::string_view imagePath, bool setNativeSize, int pathStyle,
                              SpriteCallback callBack, std::string_view operation);
    // Appends the task to the path's list; true when no load is under way, so the caller starts one.
    static bool Enqueue(TaskLists& lists, std::string_view path, OnImageLoadTask task);
    // The sprite of the atlas under its cache key; empty when the atlas lacks it.
    static engine::Sprite CacheAtlasSprite(const engine::SpriteAtlas& atlas, std::string_view atlasPath,
                                                  std::string_view imageName);
    static void LoadAtlas(const std::string& atlasPath, std::string_view rootName);
    // FormatImagePath into one reused buffer, for look-ups: valid until the next call.
    static const std::string& ImageKey(std::string_view atlasPath, std::string_view imageName);
    static void LoadSprite(const std::string& imagePath, int pathStyle);
    // One load of the asset for the path; a completion after CleanCache is ignored. A failure, or an
    // asset of another type, is logged and drops the path's waiting requests.
    static void Load(const std::string& path, const std::string& asset, engine::AssetType type, std::string_view what,
                     bool (*onLoaded)(const std::string& path, const engine::Asset& loaded), TaskLists& lists);
    // Cache what loaded and serve the path's waiting requests in request order; false when the asset
    // is of another type.
    static bool OnAtlasLoaded(const std::string& atlasPath, const engine::Asset& loaded);
    static bool OnSpriteLoaded(const std::string& imagePath, const engine::Asset& loaded);
    static void OnLoadFailed(TaskLists& lists, const std::string& path);
    // Whether the waiting task is still its target's latest request (ending its wait when it is).
    static bool IsLatest(const OnImageLoadTask& task);
    // The list of the path, taken out to be served (callbacks may request again meanwhile).
    static std::vector<OnImageLoadTask> TakeTasks(TaskLists& lists, const std::string& path);

    // Shared with the serving under way, so that a callback emptying the cache does not pull the atlas
    // from under the requests after it.
    static inline std::map<std::string, std::shared_ptr<const engine::SpriteAtlas>, std::less<>> AtlasDict;
    // Empty sprites stand for "the atlas has no sprite of that name".
    static inline std::map<std::string, engine::Sprite, std::less<>> SpriteDict;
    static inline TaskLists m_AtlasTasks;   // by atlas path
    static inline TaskLists m_SpriteTasks;  // by image path
    static inline LatestRequests m_LatestRequests;
    static inline NetImageCache m_NetImages;
    // Raised by CleanCache: completions of loads started before it are ignored.
    static inline unsigned m_Generation = 0;
};

}  // namespace qk
