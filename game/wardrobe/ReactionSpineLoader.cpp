// The reaction loader's waiting lists, its pools and their idle release.
#include "game/wardrobe/ReactionSpineLoader.h"

#include <algorithm>
#include <memory>

#include "framework/core/ProcessStateResets.h"
#include "framework/core/QKDebug.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/time/Time.h"

namespace qk::main {
namespace {

const engine::Vector3 ReactionOffset{-0.02f, 0.04f, 0.0f};

}  // namespace

ReactionSpineLoader::~ReactionSpineLoader() { *m_Alive = false; }

void ReactionSpineLoader::Load(const std::string& path, engine::Transform& tf, const ReactionData& data,
                               Callback callback, std::function<void()> failedCall) {
    auto found = mDicObjs.find(path);
    // A new pool starts as Failed, not the struct's default Loading, so the switch below starts a
    // load for the first request instead of queueing it behind a load that nobody began.
    if (found == mDicObjs.end()) found = mDicObjs.emplace(path, PathPool{LoadState::Failed, {}, {}, {}}).first;
    PathPool& pool = found->second;
    switch (pool.state) {
        case LoadState::Loaded:
            GetReactionNew(tf, data, path, std::move(callback), std::move(failedCall));
            return;
        case LoadState::Loading:
            pool.waiting.push_back({&tf, data, std::move(callback), std::move(failedCall)});
            return;
        case LoadState::Failed:  // never tried, or failed before: try again
            pool.waiting.push_back({&tf, data, std::move(callback), std::move(failedCall)});
            StartLoad(path, pool);
            return;
    }
}

void ReactionSpineLoader::StartLoad(const std::string& path, PathPool& pool) {
    // Set before the source is called, so further requests for this path join the waiting list
    // rather than start a second load.
    pool.state = LoadState::Loading;
    // The source may answer after the loader is destroyed. This weak pointer expires with m_Alive,
    // and both callbacks test it before they touch `this`.
    std::weak_ptr<bool> alive = m_Alive;
    m_Source.Load(
        path,
        [this, alive, path] {
            if (!alive.expired()) OnLoaded(path);
        },
        [this, alive, path](const std::string& message) {
            if (!alive.expired()) OnFailed(path, message);
        });
}

void ReactionSpineLoader::OnLoaded(const std::string& path) {
    PathPool& pool = mDicObjs[path];
    pool.state = LoadState::Loaded;
    // The list is moved out first because a callback may call Load again, and that must not change
    // the vector being walked. With the state already Loaded, such a call is served at once.
    std::vector<Request> waiting = std::move(pool.waiting);
    pool.waiting.clear();
    for (Request& request : waiting) {
        engine::Transform* tf = request.tf.Get();
        if (!tf) continue;  // the requester went away meanwhile
        GetReactionNew(*tf, request.data, path, std::move(request.callback), std::move(request.failedCall));
    }
}

void ReactionSpineLoader::OnFailed(const std::string& path, const std::string& message) {
    QKDebug::Error("GetReactionNew is error3：" + message);
    PathPool& pool = mDicObjs[path];
    // Set before the failedCalls run, so one that asks for the path again starts a fresh load and
    // waits in the emptied list, not in the one being walked.
    pool.state = LoadState::Failed;
    std::vector<Request> waiting = std::move(pool.waiting);
    pool.waiting.clear();
    for (Request& request : waiting)
        if (request.failedCall) request.failedCall();
}

void ReactionSpineLoader::GetReactionNew(engine::Transform& tf, const ReactionData& data, const std::string& path,
                                         Callback callback, std::function<void()> failedCall) {
    PathPool& pool = mDicObjs[path];
    engine::GameObject* item = nullptr;
    // Takes the most recently returned instance first, which lets the older ones age towards
    // release. References whose object was destroyed are dropped on the way: with A and a
    // destroyed B in the list, B is popped and discarded, then A is used.
    while (!item && !pool.free.empty()) {
        item = pool.free.back().item.Get();
        pool.free.pop_back();
    }
    if (!item) item = m_Source.Instantiate(path, tf);
    if (!item) {
        QKDebug::Error("表情预制对象为空，可能已被回收：" + path);
        if (failedCall) failedCall();
        return;
    }
    // Recorded as lent before the callback runs, so a callback that gives the item straight back
    // with Unspawn finds it here.
    pool.lent.emplace_back(item);
    item->SetActive(true);
    m_Source.SetData(*item, data);
    // A reused instance still hangs under its previous borrower's node with that placement, so
    // parent, position and rotation are set on every delivery.
    item->transform().SetParent(&tf, false);
    item->transform().SetLocalPosition(ReactionOffset);
    item->transform().SetLocalRotation(engine::Quaternion::Identity());
    if (callback) callback(*item);
}

void ReactionSpineLoader::Unspawn(engine::GameObject* item) {
    if (!item) return;
    for (auto& [path, pool] : mDicObjs) {
        // The caller names no path, so each pool's lent list is searched. Leaving that list is
        // what makes a second Unspawn of the same object a no-op; otherwise it could sit in the
        // free list twice and go to two borrowers.
        auto lent = std::find(pool.lent.begin(), pool.lent.end(), engine::Ref<engine::GameObject>(item));
        if (lent == pool.lent.end()) continue;
        pool.lent.erase(lent);
        item->SetActive(false);
        // Stamped with unscaled time, so the `now` given to ReleaseIdle has to come from the same
        // clock.
        pool.free.push_back({item, engine::Time::UnscaledTime()});
        return;
    }
}

void ReactionSpineLoader::ReleaseIdle(float now) {
    for (auto& [path, pool] : mDicObjs) {
        std::erase_if(pool.free, [now](const FreeItem& free) {
            engine::GameObject* item = free.item.Get();
            if (!item) return true;
            // At now = 100, an item free since 41 has waited 59 seconds and stays, while one free
            // since 40 has reached 60 and is destroyed. Lent instances are not looked at.
            if (now - free.since < IdleSeconds) return false;
            engine::Destroy(*item);
            return true;
        });
    }
}

std::size_t ReactionSpineLoader::FreeCount(const std::string& path) const {
    // Uses find because indexing the map would add an empty pool for an unknown path. The count
    // includes entries whose object was destroyed elsewhere until a later pass drops them.
    auto found = mDicObjs.find(path);
    return found == mDicObjs.end() ? 0 : found->second.free.size();
}

bool ReactionSpineLoader::HasFree() const {
    return std::any_of(mDicObjs.begin(), mDicObjs.end(), [](const auto& entry) { return !entry.second.free.empty(); });
}

namespace {
// The constant exists for its initialiser, which registers the reset during static initialisation;
// running that reset uninstalls the template source, so no pointer to it is left behind.
const bool kResetAdded = ProcessStateResets::Add(ResetLayer::Game, "ReactionTemplateSource",
                                                  [] { ReactionTemplateSource::Install(nullptr); });
}  // namespace

}  // namespace qk::main
