// The image caches: lookups from the sprite and atlas caches, waiting lists per path, the one load per
// atlas or file through the resource component, and the serving of the waiting targets on completion.
#include "framework/ui/UIUtils.h"

#include <optional>
#include <utility>

#include "framework/core/AssetUtility.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/ProcessStateResets.h"
#include "framework/core/QKDebug.h"
#include "framework/platform/QKConstant.h"
#include "runtime/appfw/resource/ResourceComponent.h"
#include "runtime/engine/assets/TextureAsset.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/render/SpriteRenderer.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/RectTransform.h"

namespace qk {
namespace {

// The two kinds of target: how each shows a sprite and where a waiting request keeps it.
// An empty sprite (one the atlas lacks) keeps the target hidden.
void Show(engine::Image& img, const engine::Sprite& sprite, bool setNativeSize) {
    img.SetSprite(sprite);
    img.SetEnabled(!sprite.IsEmpty());
    // UIUtils::SetNativeSize reads the sprite's pixels per unit, so it is skipped when there is no
    // sprite.
    if (setNativeSize && img.HasSprite()) UIUtils::SetNativeSize(img);
}

void Show(engine::SpriteRenderer& renderer, const engine::Sprite& sprite, bool setNativeSize) {
    // Read before the sprite is replaced and written back afterwards, so the renderer keeps its
    // size unless native size is wanted and the sprite is not empty.
    const engine::Vector2 size = renderer.Size();
    renderer.SetSprite(sprite);
    renderer.SetEnabled(!sprite.IsEmpty());
    renderer.SetSize(setNativeSize && !sprite.IsEmpty() ? sprite.WorldSize() : size);
}

// The overloads let one templated request path store either kind of target; the field of the other
// kind stays none, which is how ServeTarget tells them apart.
template <class Task>
void SetTarget(Task& task, engine::Image& img) {
    task.Img = img;
}

template <class Task>
void SetTarget(Task& task, engine::SpriteRenderer& renderer) {
    task.Renderer = renderer;
}

// A live image first, else a live renderer; a target destroyed while it waited is skipped.
template <class Task>
void ServeTarget(const Task& task, const engine::Sprite& sprite) {
    if (engine::Image* img = task.Img.Get()) {
        Show(*img, sprite, task.SetNativeSize);
    } else if (engine::SpriteRenderer* renderer = task.Renderer.Get()) {
        Show(*renderer, sprite, task.SetNativeSize);
    }
}

// The style only decides which asset a new load asks for. The sprite cache and the waiting lists
// are keyed by the plain image path, and an unlisted style takes that path as the asset name
// itself.
std::string SpriteAsset(std::string_view imagePath, int pathStyle) {
    switch (pathStyle) {
        case UIUtils::PathStyleUISprite:
            return AssetUtility::GetUISpriteAsset(imagePath, "", QKConstant::Standard::PATH_UI);
        case UIUtils::PathStyleTexture:
            return AssetUtility::GetTextureAsset(imagePath, "Texture");
        case UIUtils::PathStyleUIFull:
            return AssetUtility::GetUIFullPathAsset(imagePath, QKConstant::Standard::PATH_UI);
        case UIUtils::PathStyleModuleFull:
            return AssetUtility::GetModuleFullPathAsset(imagePath, QKConstant::Standard::PATH_Modules);
        default:
            return std::string(imagePath);
    }
}

void LogLoadFailure(std::string_view what, std::string_view path, std::string_view asset, std::string_view message) {
    engine::Log::Error("Can not load " + std::string(what) + " '" + std::string(path) + "' from '" + std::string(asset) +
                       "' with error message '" + std::string(message) + "'.");
}

// "<atlas path>/<sprite name>" split at its last "/"; nothing (logged) without one.
std::optional<std::pair<std::string_view, std::string_view>> SplitImagePath(std::string_view imagePath,
                                                                             std::string_view operation) {
    const std::size_t slash = imagePath.rfind('/');
    if (slash == std::string_view::npos) {
        QKDebug::Error(std::string(operation) + ": the image path '" + std::string(imagePath) + "' names no atlas.");
        return std::nullopt;
    }
    // "Common/Icons/star" gives "Common/Icons" and "star". Both are views into the caller's path,
    // so they must not outlive it.
    return std::pair{imagePath.substr(0, slash), imagePath.substr(slash + 1)};
}

constexpr std::string_view kNoAssetSystem = "no resource component or asset system exists";

// Through the registry's resource component, or the engine's asset system before the component is
// registered (the start-up scene's own images). False when neither exists.
bool LoadAsset(std::string asset, engine::AssetType type, engine::AssetSystem::SuccessCallback onSuccess,
               engine::AssetSystem::FailureCallback onFailure) {
    if (appfw::ResourceComponent* resource = GameEntryBase::Resource) {
        resource->LoadAsset(std::move(asset), type, 0, std::move(onSuccess), std::move(onFailure));
        return true;
    }
    engine::AssetSystem* assets = engine::AssetSystem::Current();
    // False means that neither callback was or will be called, so the caller has to report the
    // failure itself.
    if (!assets) return false;
    assets->LoadAsync(std::move(asset), type, 0, std::move(onSuccess), std::move(onFailure));
    return true;
}

}  // namespace

void UIUtils::ReplaceImageInAtlas(engine::Image* obj, std::string_view imagePath, bool setNativeSize) {
    // A path without an atlas ends here and leaves the target as it was, still showing its present
    // sprite.
    if (const auto split = SplitImagePath(imagePath, "ReplaceImageInAtlas"))
        ReplaceImageInAtlas(obj, split->first, split->second, setNativeSize, QKConstant::Standard::PATH_UI);
}

void UIUtils::ReplaceImageInAtlas(engine::Image* obj, std::string_view atlasPath, std::string_view imageName,
                                  bool setNativeSize, std::string_view rootName) {
    ReplaceInAtlas(obj, atlasPath, imageName, setNativeSize, rootName, "ReplaceImageInAtlas");
}

void UIUtils::ReplaceSpriteRendererInAtlas(engine::SpriteRenderer* obj, std::string_view imagePath,
                                           bool setNativeSize) {
    if (const auto split = SplitImagePath(imagePath, "ReplaceSpriteRendererInAtlas"))
        ReplaceSpriteRendererInAtlas(obj, split->first, split->second, setNativeSize, QKConstant::Standard::PATH_UI);
}

void UIUtils::ReplaceSpriteRendererInAtlas(engine::SpriteRenderer* obj, std::string_view atlasPath,
                                           std::string_view imageName, bool setNativeSize,
                                           std::string_view rootName) {
    ReplaceInAtlas(obj, atlasPath, imageName, setNativeSize, rootName, "ReplaceSpriteRendererInAtlas");
}

template <class Target>
void UIUtils::ReplaceInAtlas(Target* obj, std::string_view atlasPath, std::string_view imageName, bool setNativeSize,
                             std::string_view rootName, std::string_view operation) {
    if (!obj) {
        QKDebug::Error(std::string(operation) + " obj is null," + std::string(atlasPath) + "-" + std::string(imageName));
        return;
    }
    if (const auto cached = SpriteDict.find(ImageKey(atlasPath, imageName)); cached != SpriteDict.end()) {
        // Ends an older request still waiting for this target; otherwise its later completion
        // would replace the sprite shown now.
        m_LatestRequests.Supersede(obj->Id());
        Show(*obj, cached->second, setNativeSize);
        return;
    }
    // A loaded atlas has its sprites cached by name already, so this route serves names that the
    // load did not cache, such as one the atlas lacks.
    if (const auto atlas = AtlasDict.find(atlasPath); atlas != AtlasDict.end()) {
        m_LatestRequests.Supersede(obj->Id());
        Show(*obj, CacheAtlasSprite(*atlas->second, atlasPath, imageName), setNativeSize);
        return;
    }
    // Hidden until its sprite arrives, so the target does not show its old picture during the
    // load.
    obj->SetEnabled(false);
    OnImageLoadTask task;
    SetTarget(task, *obj);
    // The number marks this as the target's newest request. If the target is given another image
    // before the load ends, the number no longer matches and this task is passed over.
    task.Request = m_LatestRequests.Begin(obj->Id());
    task.SetNativeSize = setNativeSize;
    task.AtlasImageName = std::string(imageName);
    // The task must be queued before the load starts: without any loader the failure is handled
    // inside LoadAtlas and has to find it. Later requests for the same atlas only join the list.
    if (Enqueue(m_AtlasTasks, atlasPath, std::move(task))) LoadAtlas(std::string(atlasPath), rootName);
}

void UIUtils::ReplaceAtlas(std::string_view atlasPath, AtlasCallback callback) {
    ReplaceAtlasByRootName(atlasPath, std::move(callback), QKConstant::Standard::PATH_UI);
}

void UIUtils::ReplaceAtlas2(std::string_view atlasPath, AtlasCallback callback) {
    ReplaceAtlasByRootName(atlasPath, std::move(callback), QKConstant::Standard::PATH_Modules);
}

// A cached atlas is handed over before this returns, otherwise when its load completes. Callers
// must cope with both, and a failed load never calls back.
void UIUtils::ReplaceAtlasByRootName(std::string_view atlasPath, AtlasCallback callback, std::string_view rootName) {
    if (const auto atlas = AtlasDict.find(atlasPath); atlas != AtlasDict.end()) {
        // Keeps the atlas alive through the callback, which may empty the cache.
        const std::shared_ptr<const engine::SpriteAtlas> held = atlas->second;
        if (callback) callback(*held);
        return;
    }
    OnImageLoadTask task;
    task.AtlasCallback = std::move(callback);
    if (Enqueue(m_AtlasTasks, atlasPath, std::move(task))) LoadAtlas(std::string(atlasPath), rootName);
}

std::string UIUtils::FormatImagePath(std::string_view atlasPath, std::string_view imageName) {
    return std::string(ImageKey(atlasPath, imageName));
}

// The reference is good only until the next call, which overwrites the shared string; store a copy
// through FormatImagePath. "Icons" and "star" give "Icons/star", the same form as a full image
// path, so a single-image request for that path also finds the cached atlas sprite.
const std::string& UIUtils::ImageKey(std::string_view atlasPath, std::string_view imageName) {
    static std::string key;  // main thread only; reused so that a cached look-up allocates nothing
    key.assign(atlasPath).append("/").append(imageName);
    return key;
}

void UIUtils::SetNativeSize(engine::Image& img) {
    img.SetNativeSize();
    const float pixelsPerUnit = img.GetSprite().pixelsPerUnit;
    // At 100 pixels per unit the scale below would be 1. At 50, a width of 200 set by the engine
    // becomes 200 x 50 / 100 = 100, and the height follows the same rule.
    if (pixelsPerUnit == 100.0f) return;
    engine::RectTransform& rect = img.rectTransform();
    rect.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, rect.GetRect().width * pixelsPerUnit / 100.0f);
    rect.SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, rect.GetRect().height * pixelsPerUnit / 100.0f);
}

void UIUtils::ReplaceUIImage(engine::Image* obj, std::string_view imagePath, bool setNativeSize, int pathStyle,
                             SpriteCallback callBack) {
    ReplaceSingle(obj, imagePath, setNativeSize, pathStyle, std::move(callBack), "ReplaceUIImage");
}

void UIUtils::ReplaceSpriteRenderer(engine::SpriteRenderer* obj, std::string_view imagePath, bool setNativeSize,
                                    int pathStyle, SpriteCallback callBack) {
    ReplaceSingle(obj, imagePath, setNativeSize, pathStyle, std::move(callBack), "ReplaceSpriteRenderer");
}

template <class Target>
void UIUtils::ReplaceSingle(Target* obj, std::string_view imagePath, bool setNativeSize, int pathStyle,
                            SpriteCallback callBack, std::string_view operation) {
    if (!obj) {
        QKDebug::Error(std::string(operation) + " obj is null," + std::string(imagePath));
        return;
    }
    if (const auto cached = SpriteDict.find(imagePath); cached != SpriteDict.end()) {
        const engine::Sprite sprite = cached->second;  // the callback may empty the cache
        m_LatestRequests.Supersede(obj->Id());
        Show(*obj, sprite, setNativeSize);
        if (callBack) callBack(sprite);
        return;
    }
    // From here the order matches the atlas route: hide, number the request, queue it, and only
    // then start the load.
    obj->SetEnabled(false);
    OnImageLoadTask task;
    SetTarget(task, *obj);
    task.Request = m_LatestRequests.Begin(obj->Id());
    task.SetNativeSize = setNativeSize;
    // Called only if this request is served. A failed load, a newer request for the same target or
    // CleanCache drops it without a call.
    task.SpriteCallback = std::move(callBack);
    if (Enqueue(m_SpriteTasks, imagePath, std::move(task))) LoadSprite(std::string(imagePath), pathStyle);
}

// True tells the caller to start the load. While one is running its list holds at least the task
// that started it, so further requests get false and wait for the same result.
bool UIUtils::Enqueue(TaskLists& lists, std::string_view path, OnImageLoadTask task) {
    auto list = lists.find(path);
    if (list == lists.end()) list = lists.emplace(std::string(path), std::vector<OnImageLoadTask>()).first;
    // An empty list is one whose load has ended: after Init emptied the caches it must load again.
    const bool starts = list->second.empty();
    list->second.push_back(std::move(task));
    return starts;
}

engine::Sprite UIUtils::CacheAtlasSprite(const engine::SpriteAtlas& atlas, std::string_view atlasPath,
                                         std::string_view imageName) {
    const engine::Sprite* found = atlas.GetSprite(imageName);
    if (!found)
        engine::Log::Warning("The atlas '" + std::string(atlasPath) + "' has no sprite '" + std::string(imageName) +
                             "'; its targets stay hidden.");
    const engine::Sprite sprite = found ? *found : engine::Sprite{};
    // A missing name is cached as an empty sprite too, so later requests for it hit the cache and
    // stay hidden without another warning.
    SpriteDict.insert_or_assign(FormatImagePath(atlasPath, imageName), sprite);
    return sprite;
}

void UIUtils::LoadAtlas(const std::string& atlasPath, std::string_view rootName) {
    Load(atlasPath, AssetUtility::GetAtlasAsset(atlasPath, rootName), engine::AssetType::SpriteAtlas, "Atlas",
         &OnAtlasLoaded, m_AtlasTasks);
}

void UIUtils::LoadSprite(const std::string& imagePath, int pathStyle) {
    Load(imagePath, SpriteAsset(imagePath, pathStyle), engine::AssetType::Texture, "Image", &OnSpriteLoaded,
         m_SpriteTasks);
}

void UIUtils::Load(const std::string& path, const std::string& asset, engine::AssetType type, std::string_view what,
                   bool (*onLoaded)(const std::string& path, const engine::Asset& loaded), TaskLists& lists) {
    // Once per load however many requests wait; a completion after CleanCache leaves the new lists be.
    const auto fail = [path, asset, what, lists = &lists, generation = m_Generation](std::string_view message) {
        LogLoadFailure(what, path, asset, message);
        // The generation was captured when the load began. If CleanCache has run since, the
        // failure is still logged, but the lists now belong to newer requests and are not touched.
        if (generation == m_Generation) OnLoadFailed(*lists, path);
    };
    const bool started = LoadAsset(
        asset, type,
        [path, what, onLoaded, fail, generation = m_Generation](const engine::Asset& loaded) {
            // A completion from before CleanCache is ignored and caches nothing. For a current
            // one, the handler returns false when the asset is of another type, which then ends
            // the waits like any failed load.
            if (generation == m_Generation && !onLoaded(path, loaded))
                fail("the asset is no " + std::string(what == "Atlas" ? "sprite atlas" : "picture"));
        },
        [fail](const engine::AssetFailure& failure) { fail(failure.message); });
    // Neither callback will come in this case, so the tasks queued by the caller are released
    // here.
    if (!started) fail(kNoAssetSystem);
}

bool UIUtils::OnAtlasLoaded(const std::string& atlasPath, const engine::Asset& loaded) {
    const auto* loadedAtlas = engine::AssetAs<engine::SpriteAtlas>(&loaded);
    if (!loadedAtlas) return false;
    // Held here as well: callbacks may empty the cache.
    const auto atlas = std::make_shared<const engine::SpriteAtlas>(*loadedAtlas);
    // The caches are filled before any task is served, so a request made from a callback is
    // answered from them and starts no second load.
    AtlasDict.insert_or_assign(atlasPath, atlas);
    // Every sprite is cached at once (an atlas is loaded ahead, on a loading screen), so that a picture
    // first shown in play finds its sprite without making a cache entry.
    for (const engine::Sprite& sprite : atlas->Sprites())
        SpriteDict.insert_or_assign(FormatImagePath(atlasPath, sprite.name), sprite);
    // The tasks are taken out of the shared list first; a callback may queue new requests or clear
    // the lists, which would otherwise upset this loop.
    for (const OnImageLoadTask& task : TakeTasks(m_AtlasTasks, atlasPath)) {
        // Tasks from ReplaceAtlasByRootName carry a callback and no target, so the newest-request
        // test does not apply to them.
        if (task.AtlasCallback) {
            task.AtlasCallback(*atlas);
        } else if (IsLatest(task)) {
            ServeTarget(task, CacheAtlasSprite(*atlas, atlasPath, task.AtlasImageName));
        }
    }
    return true;
}

bool UIUtils::OnSpriteLoaded(const std::string& imagePath, const engine::Asset& loaded) {
    const auto* texture = engine::AssetAs<engine::TextureAsset>(&loaded);
    if (!texture) return false;
    const engine::Sprite sprite = texture->WholeSprite();
    SpriteDict.insert_or_assign(imagePath, sprite);
    for (const OnImageLoadTask& task : TakeTasks(m_SpriteTasks, imagePath)) {
        // The target has asked for something else since, so neither the sprite nor the callback of
        // this task is used.
        if (!IsLatest(task)) continue;
        ServeTarget(task, sprite);
        // Runs even if the target was destroyed while waiting, because ServeTarget just skips it.
        if (task.SpriteCallback) task.SpriteCallback(sprite);
    }
    return true;
}

void UIUtils::OnLoadFailed(TaskLists& lists, const std::string& path) {
    const auto list = lists.find(path);
    if (list == lists.end()) return;
    const std::vector<OnImageLoadTask> dropped = std::move(list->second);
    // With the list gone, the next request for this path starts a fresh load, so a failure is not
    // remembered.
    lists.erase(list);
    // The targets stay hidden; their waits end.
    for (const OnImageLoadTask& task : dropped) IsLatest(task);
}

// More than a test: Complete also ends the target's wait, so call it once for each task.
// OnLoadFailed calls it for that effect alone and ignores the answer.
bool UIUtils::IsLatest(const OnImageLoadTask& task) { return m_LatestRequests.Complete(task.TargetId(), task.Request); }

std::vector<UIUtils::OnImageLoadTask> UIUtils::TakeTasks(TaskLists& lists, const std::string& path) {
    std::vector<OnImageLoadTask> tasks;
    // The swap leaves an empty list under the path, which Enqueue reads as no load running.
    if (const auto list = lists.find(path); list != lists.end()) tasks.swap(list->second);
    return tasks;
}

void UIUtils::GetNetImage(const std::string& url, engine::Image* uiImage, SpriteCallback onSucceed,
                          FailCallback onFail, bool isCenterPivot) {
    // An id of 0 stands for no image: the picture is then fetched for the callbacks alone.
    const engine::ObjectId target = uiImage ? uiImage->Id() : 0;
    if (uiImage) uiImage->SetEnabled(false);
    if (url.empty()) {
        // An empty address fails at once, before this returns. The target's older request is ended
        // first so that its picture cannot appear later.
        m_LatestRequests.Supersede(target);
        if (onFail) onFail();
        return;
    }
    const std::uint64_t request = m_LatestRequests.Begin(target);
    // The image is held as a Ref and looked up again on completion, since it may be destroyed
    // while the picture is fetched.
    m_NetImages.Get(url, [image = engine::Ref<engine::Image>(uiImage), target, request, onSucceed = std::move(onSucceed),
                          onFail = std::move(onFail), isCenterPivot](const NetImageCache::Picture* picture) {
        // For an image with a newer request the result is dropped and neither callback runs.
        // Without an image there is nothing to compete for, so every result goes through.
        if (target != 0 && !m_LatestRequests.Complete(target, request)) return;
        // The image was disabled at the start and stays so on failure, unless the failure callback
        // shows something.
        if (!picture) {
            if (onFail) onFail();
            return;
        }
        // The pivot is the picture's middle (0.5, 0.5) or its corner (0, 0).
        const engine::Sprite sprite = picture->WholeSprite(isCenterPivot ? engine::Vector2{0.5f, 0.5f} : engine::Vector2{});
        if (engine::Image* shown = image.Get()) {
            shown->SetSprite(sprite);
            shown->SetEnabled(true);
        }
        if (onSucceed) onSucceed(sprite);
    });
}

void UIUtils::GetNetImage(const std::string& url, engine::Image* uiImage, std::string_view defaultAltas,
                          std::string_view defaultImage, SpriteCallback onSucceed, FailCallback onFail,
                          std::string_view rootName, bool isCenterPivot) {
    // The names are copied into strings because the views may be gone when the fetch fails. The
    // caller's failure callback runs first, then the default image is requested, so the default is
    // the last picture asked for.
    FailCallback fallback = [onFail = std::move(onFail), image = engine::Ref<engine::Image>(uiImage),
                             atlas = std::string(defaultAltas), name = std::string(defaultImage),
                             root = std::string(rootName)] {
        if (onFail) onFail();
        ReplaceImageInAtlas(image.Get(), atlas, name, false, root);
    };
    GetNetImage(url, uiImage, std::move(onSucceed), std::move(fallback), isCenterPivot);
}

// Only the finished sprites and atlases are dropped. Running loads keep their generation and
// waiting tasks, so they still complete and fill the caches again; CleanCache ends those as well.
void UIUtils::Init() {
    SpriteDict.clear();
    AtlasDict.clear();
}

void UIUtils::CleanCache() {
    // Raised so that loads started earlier find a different generation when they complete. Without
    // it they could put old assets into the emptied caches and serve requests queued since.
    ++m_Generation;
    AtlasDict.clear();
    SpriteDict.clear();
    // The waiting tasks are dropped without calling their callbacks, and their targets stay hidden
    // until they are given an image again.
    m_AtlasTasks.clear();
    m_SpriteTasks.clear();
    m_LatestRequests.Clear();
    m_NetImages.Clear();
}

namespace {
// The constant exists for its initialiser, which registers CleanCache with the process-wide resets
// during static initialisation.
const bool kResetAdded =
    ProcessStateResets::Add(ResetLayer::Framework, "UIUtils", &UIUtils::CleanCache, ResetKind::Cache);
}  // namespace

}  // namespace qk
