// Loads and the cache: requests join loads under way, the worker prepares, completions are finished
// and answered on the main thread through the queue.
#include "runtime/engine/assets/AssetSystem.h"

#include "runtime/engine/assets/AssetPaths.h"
#include "runtime/engine/assets/ImageDecoder.h"
#include "runtime/engine/assets/SpriteAtlas.h"
#include "runtime/engine/assets/internal/AssetWorker.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/render/RenderBackend.h"

namespace engine {

// Keeps one cache and one table of loads under way, both keyed by path and unlocked, so only the
// main thread may touch them. A request that needs a read becomes a worker job; its result is
// posted to the queue, where OnPrepared stores the asset and sends the waiters back through Serve.
// LoadNow skips the worker but fills the cache through the same Store, so a path can be cached
// while its load is still under way.
AssetSystem::AssetSystem(std::unique_ptr<AssetSource> source, RenderBackend* renderer, MainThreadQueue& mainThread)
    : m_Previous(s_Current), m_Source(std::move(source)), m_Renderer(renderer), m_MainThread(mainThread),
      m_Alive(std::make_shared<LifeToken>()) {
    // Must come before the worker exists, because the worker may decode a picture as soon as it
    // has a job.
    PrepareImageDecoding();
    m_Worker = std::make_unique<detail::AssetWorker>(
        *m_Source, [this, queue = &m_MainThread, alive = std::weak_ptr<LifeToken>(m_Alive)](
                       std::uint64_t, std::string assetPath, detail::Preparation preparation) {
            // Shared only to fit the queue's copyable task type; one task owns it.
            auto prepared = std::make_shared<detail::Preparation>(std::move(preparation));
            // The task carries a bare pointer to the system, so it checks the token before using
            // it. Drain and destruction share the main thread, so the system cannot go away
            // between the check and the call.
            queue->Post([this, alive, assetPath = std::move(assetPath), prepared] {
                if (alive.lock()) OnPrepared(assetPath, std::move(*prepared));
            });
        });
    s_Current = this;
}

AssetSystem::~AssetSystem() {
    // Order matters: dropping the token first turns queued completions into no-ops, and the worker
    // must stop before m_Source, which it holds by reference, is destroyed.
    m_Alive.reset();
    m_Worker.reset();
    UnloadAll();
    s_Current = m_Previous;
}

void AssetSystem::LoadAsync(std::string assetPath, AssetType type, int priority, SuccessCallback onSuccess,
                            FailureCallback onFailure) {
    Waiter waiter{type, std::move(onSuccess), std::move(onFailure)};
    if (std::optional<AssetFailure> refused = RefusalOf(assetPath)) {
        PostFailure(std::move(waiter), std::move(*refused));
        return;
    }
    const auto loading = m_Loading.find(assetPath);
    const bool joinsOrStarts =
        loading != m_Loading.end() ? loading->second.type == type : !m_Loaded.contains(assetPath);
    if (joinsOrStarts) {
        Serve(assetPath, std::move(waiter), priority);
        return;
    }
    // Answered from the cache (or refused for its kind) in the next drain, never inside this call.
    m_MainThread.Post([this, alive = std::weak_ptr<LifeToken>(m_Alive), assetPath = std::move(assetPath),
                       waiter = std::move(waiter), priority]() mutable {
        // The state is looked up afresh in the drain: if the asset was unloaded in the meantime,
        // Serve starts a new load instead of answering from the cache.
        if (alive.lock()) Serve(assetPath, std::move(waiter), priority);
    });
}

// The cache is tried before the loads under way, since after LoadNow a path can be in both. A
// request for the wrong kind fails alone and leaves the cached asset or the running load as it
// was.
void AssetSystem::Serve(const std::string& assetPath, Waiter waiter, int priority) {
    if (const auto loaded = m_Loaded.find(assetPath); loaded != m_Loaded.end()) {
        if (std::string mismatch = TypeMismatch(assetPath, loaded->second->Type(), waiter.type); !mismatch.empty()) {
            Fail(std::move(waiter), {assetPath, AssetLoadStatus::WrongType, std::move(mismatch)});
            return;
        }
        if (waiter.onSuccess) waiter.onSuccess(*loaded->second);
        return;
    }
    if (const auto loading = m_Loading.find(assetPath); loading != m_Loading.end()) {
        Loading& load = loading->second;
        if (std::string mismatch = TypeMismatch(assetPath, load.type, waiter.type); !mismatch.empty()) {
            Fail(std::move(waiter), {assetPath, AssetLoadStatus::WrongType, std::move(mismatch)});
            return;
        }
        load.waiters.push_back(std::move(waiter));
        // With a load waiting at 1, a join at 5 raises it to 5 and a later join at 3 changes
        // nothing.
        if (priority > load.priority) {
            load.priority = priority;
            m_Worker->Raise(load.job, priority);
        }
        return;
    }
    const std::uint64_t job = ++m_LastJob;
    // Copied out because the waiter is moved into the load before Submit needs the type.
    const AssetType type = waiter.type;
    Loading load{type, priority, job, {}};
    load.waiters.push_back(std::move(waiter));
    // Entered before the job is submitted, so that OnPrepared finds the entry by path. One entry
    // per path is enough to match a result to its waiters; the job number serves only to raise the
    // priority.
    m_Loading.emplace(assetPath, std::move(load));
    m_Worker->Submit(job, assetPath, type, priority);
}

void AssetSystem::Fail(Waiter waiter, AssetFailure failure) {
    Log::Error(failure.message);
    if (waiter.onFailure) waiter.onFailure(failure);
}

// Logs at once but answers in a later drain, whereas Fail answers on the spot. The token check
// keeps the callback from running after the system is destroyed.
void AssetSystem::PostFailure(Waiter waiter, AssetFailure failure) {
    Log::Error(failure.message);
    if (!waiter.onFailure) return;
    m_MainThread.Post([alive = std::weak_ptr<LifeToken>(m_Alive), onFailure = std::move(waiter.onFailure),
                       failure = std::move(failure)] {
        if (alive.lock()) onFailure(failure);
    });
}

// Waiting does not empty m_Loading: IsLoading stays true for these paths until a drain runs
// OnPrepared.
void AssetSystem::SettleLoads() { m_Worker->WaitIdle(); }

void AssetSystem::OnPrepared(const std::string& assetPath, detail::Preparation preparation) {
    // The entry leaves the table before any callback runs. A failure callback that asks for the
    // same path again therefore starts a new load instead of joining the finished one, and the
    // waiter list cannot grow while it is walked.
    auto node = m_Loading.extract(assetPath);
    if (node.empty()) return;
    Loading load = std::move(node.mapped());
    if (!m_Loaded.contains(assetPath)) {  // LoadNow may have got there first
        AssetFailure failure;
        if (!Store(assetPath, std::move(preparation), failure)) {
            Log::Error(failure.message);
            for (const Waiter& waiter : load.waiters)
                if (waiter.onFailure) waiter.onFailure(failure);
            return;
        }
    }
    // Each waiter looks the asset up again because an earlier callback may have unloaded it. If
    // the first of three does so, the second starts a new load at this priority and the third
    // joins it.
    for (Waiter& waiter : load.waiters) Serve(assetPath, std::move(waiter), load.priority);
}

const Asset* AssetSystem::Store(const std::string& assetPath, detail::Preparation preparation, AssetFailure& failure) {
    if (!preparation.prepared) {
        failure = std::move(preparation.failure);
        return nullptr;
    }
    // Problems are reported without failing the load; only a missing preparation or a failed
    // Finish does that.
    for (const std::string& problem : preparation.prepared->problems) Log::Error(problem);
    AssetResult<std::unique_ptr<Asset>> finished = preparation.prepared->Finish(m_Renderer);
    if (!finished.Ok()) {
        failure = std::move(finished.failure);
        return nullptr;
    }
    // Both callers check first that the path is not cached. Overwriting an entry would skip
    // Release for the old asset, leaving its texture and atlas registration behind.
    const Asset& asset = *m_Loaded.insert_or_assign(assetPath, std::move(*finished.value)).first->second;
    if (!asset.TextureToRelease().IsNone()) ++m_TexturesMade;
    // Registration answers waiting sprite requests, whose handlers may unload: look the asset up again.
    if (const SpriteAtlas* atlas = AssetAs<SpriteAtlas>(&asset)) m_Atlases.Register(*atlas);
    return Get(assetPath);
}

const Asset* AssetSystem::LoadNow(std::string_view assetPath, AssetType type, AssetFailure* failure) {
    const std::string path(assetPath);
    AssetFailure failed;
    const Asset* asset = nullptr;
    if (std::optional<AssetFailure> refused = RefusalOf(path)) {
        failed = std::move(*refused);
    } else if (const Asset* loaded = Get(path)) {
        if (std::string mismatch = TypeMismatch(path, loaded->Type(), type); !mismatch.empty())
            failed = {path, AssetLoadStatus::WrongType, std::move(mismatch)};
        else
            asset = loaded;
    } else if (const auto loading = m_Loading.find(path); loading != m_Loading.end() && loading->second.type != type) {
        // A load under way fixes the kind for its path; storing another kind now would make its
        // waiters fail when it completes.
        failed = {path, AssetLoadStatus::WrongType, TypeMismatch(path, loading->second.type, type)};
    } else {
        // A load of the same kind under way is not waited for: the file is read again here, and
        // OnPrepared later drops its own result in favour of this one.
        asset = Store(path, detail::PrepareAsset(type, *m_Source, path), failed);
    }
    if (!asset) {
        Log::Error(failed.message);
        if (failure) *failure = std::move(failed);
    }
    return asset;
}

const Asset* AssetSystem::Get(std::string_view assetPath) const {
    const auto it = m_Loaded.find(assetPath);
    return it == m_Loaded.end() ? nullptr : it->second.get();
}

bool AssetSystem::Unload(std::string_view assetPath) {
    const auto it = m_Loaded.find(assetPath);
    if (it == m_Loaded.end()) return false;
    // Held locally so that the asset outlives its map entry while Release reads its path, kind and
    // texture.
    const std::unique_ptr<Asset> asset = std::move(it->second);
    m_Loaded.erase(it);
    Release(*asset);
    return true;
}

void AssetSystem::UnloadAll() {
    // The cache is emptied before anything is released, so a lookup made meanwhile finds nothing.
    // The clear is needed because a moved-from map has unspecified content.
    auto loaded = std::move(m_Loaded);
    m_Loaded.clear();
    for (const auto& [path, asset] : loaded) Release(*asset);
}

void AssetSystem::Release(const Asset& asset) {
    // The atlas leaves the manager before its texture is destroyed.
    if (asset.Type() == AssetType::SpriteAtlas) m_Atlases.RemoveLoadedFrom(asset.Path());
    const TextureId texture = asset.TextureToRelease();
    if (!texture.IsNone() && m_Renderer) m_Renderer->DestroyTexture(texture);
}

std::string AssetSystem::TypeMismatch(const std::string& assetPath, AssetType cachedType, AssetType type) {
    if (cachedType == type) return {};
    return "asset '" + assetPath + "' is loaded as " + AssetTypeName(cachedType) + ", not as " + AssetTypeName(type);
}

}  // namespace engine
