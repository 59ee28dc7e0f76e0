// The asset system: loads assets by the paths the game builds, asynchronously (read and decoded on a
// worker thread, completed on the main thread) or at once, and keeps what it loaded by path.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/engine/assets/Asset.h"
#include "runtime/engine/assets/AssetSource.h"
#include "runtime/engine/assets/SpriteAtlasManager.h"
#include "runtime/engine/core/MainThreadQueue.h"

namespace engine {

class RenderBackend;

namespace detail {
class AssetWorker;
struct Preparation;
}  // namespace detail

// Main thread only (the thread that drains the queue given to the constructor).
//
// Callbacks never run inside LoadAsync: they run during a later Drain of the queue, also for assets
// that are already loaded and for requests that fail at once (a refused path). Every failure is
// logged as an error naming the asset path, then reported to the failure callback; failed loads are
// not cached, so asking again reads again. Requests for a path that is already loading join that load
// (one read) and are answered, in request order, when it completes.
class AssetSystem {
public:
    using SuccessCallback = std::function<void(const Asset& asset)>;
    using FailureCallback = std::function<void(const AssetFailure& failure)>;

    // `renderer` makes textures and must outlive the system; null: texture and atlas loads fail with
    // NoRenderer. The newest system becomes Current(); destroying it restores the one before.
    AssetSystem(std::unique_ptr<AssetSource> source, RenderBackend* renderer,
                MainThreadQueue& mainThread = MainThreadQueue::Main());
    // Stops the worker (no callback runs after this, not even one already queued) and unloads
    // everything, destroying the textures it made.
    ~AssetSystem();
    AssetSystem(const AssetSystem&) = delete;
    AssetSystem& operator=(const AssetSystem&) = delete;

    // The system the game's services use; nullptr when none exists.
    static AssetSystem* Current() { return s_Current; }

    const AssetSource& Source() const { return *m_Source; }
    SpriteAtlasManager& Atlases() { return m_Atlases; }

    // Higher priorities are read first; equal priorities in request order. A join raises the waiting
    // load's priority to the highest asked for. The asset passed to onSuccess is the cached one (valid
    // during the call, see Asset). Either callback may be empty.
    void LoadAsync(std::string assetPath, AssetType type, int priority, SuccessCallback onSuccess,
                   FailureCallback onFailure);
    template <class T>
    void LoadAsync(std::string assetPath, int priority, std::function<void(const T&)> onSuccess,
                   FailureCallback onFailure) {
        LoadAsync(std::move(assetPath), T::kType, priority,
                  onSuccess ? SuccessCallback([cb = std::move(onSuccess)](const Asset& a) { cb(*AssetAs<T>(&a)); })
                            : SuccessCallback(),
                  std::move(onFailure));
    }

    // Reads and decodes on this thread, for start-up and tools; the cached asset when it is loaded.
    // nullptr (logged, and described in `failure` when given) on failure.
    const Asset* LoadNow(std::string_view assetPath, AssetType type, AssetFailure* failure = nullptr);
    template <class T>
    const T* LoadNow(std::string_view assetPath, AssetFailure* failure = nullptr) {
        return AssetAs<T>(LoadNow(assetPath, T::kType, failure));
    }

    // What is loaded, without loading: nullptr when the path is not loaded (or loaded as another kind).
    const Asset* Get(std::string_view assetPath) const;
    template <class T>
    const T* Get(std::string_view assetPath) const {
        return AssetAs<T>(Get(assetPath));
    }
    bool IsLoading(std::string_view assetPath) const { return m_Loading.contains(assetPath); }
    // Loads asked for and not yet completed.
    int LoadingCount() const { return static_cast<int>(m_Loading.size()); }
    // Textures decoded and uploaded (pictures and atlases) since the system began: a frame that finds
    // everything it draws already loaded adds none.
    int TexturesMade() const { return m_TexturesMade; }
    // Blocks until the worker has read every load asked for so far; their completions then run in the
    // next Drain of the main-thread queue, as always.
    void SettleLoads();

    // Drops the cached asset (its texture is destroyed; sprites and texture ids kept elsewhere then
    // draw nothing). A load under way is not affected. False when the path was not loaded.
    bool Unload(std::string_view assetPath);
    void UnloadAll();

private:
    struct Waiter {
        AssetType type;
        SuccessCallback onSuccess;
        FailureCallback onFailure;
    };
    struct Loading {
        AssetType type;
        int priority;
        std::uint64_t job;
        std::vector<Waiter> waiters;
    };
    struct LifeToken {};

    // Answers from the cache, joins a load under way or starts one.
    void Serve(const std::string& assetPath, Waiter waiter, int priority);
    void Fail(Waiter waiter, AssetFailure failure);
    void PostFailure(Waiter waiter, AssetFailure failure);
    void OnPrepared(const std::string& assetPath, detail::Preparation preparation);
    // Finishes a prepared asset into the cache; nullptr with `failure` set when it cannot be made.
    const Asset* Store(const std::string& assetPath, detail::Preparation preparation, AssetFailure& failure);
    // Empty when an asset of `cachedType` answers a request for `type`, else the WrongType message.
    static std::string TypeMismatch(const std::string& assetPath, AssetType cachedType, AssetType type);
    void Release(const Asset& asset);

    static inline AssetSystem* s_Current = nullptr;

    AssetSystem* m_Previous = nullptr;
    std::unique_ptr<AssetSource> m_Source;
    RenderBackend* m_Renderer;
    MainThreadQueue& m_MainThread;
    SpriteAtlasManager m_Atlases;
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> m_Loaded;
    std::map<std::string, Loading, std::less<>> m_Loading;
    std::uint64_t m_LastJob = 0;
    int m_TexturesMade = 0;
    // Queued completions hold it weakly and do nothing once the system is gone.
    std::shared_ptr<LifeToken> m_Alive;
    std::unique_ptr<detail::AssetWorker> m_Worker;  // last: stopped first
};

}  // namespace engine
