// The expression service's requests, loads and pools.
#include "game/battle/ExpressionDao.h"

#include <algorithm>
#include <utility>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "game/battle/SnakeLooks.h"
#include "game/data/GameTables.h"
#include "game/data/tables/QKNewExpressionInfo.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/appfw/resource/TemplateInstancePool.h"
#include "runtime/engine/render/SpriteRenderer.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/scene/Scene.h"

namespace qk::main {
namespace {

// Lends snake faces and tails to requesters from a map that holds one instance pool per object
// path. A request is turned into a path; the first one for a path makes its pool and starts the
// load, and requests arriving before it ends wait in that entry. OnLoaded marks the entry loaded,
// fills the idle reserve, then serves the queue; later requests are served at once. Unspawn brings
// an item back by the path stored on it, so that path must stay the key of the pool it came from.
constexpr float PoolSeconds = 60.0f;  // automatic release interval and idle expiry of each path's pool
const engine::Vector3 kFarAway{100000.0f, 100000.0f, 0.0f};  // where idle instances wait

// The search resumes behind the inserted text. With "Snake" to "UISnake" the new text holds the
// old one, so resuming at the match itself would find it again without end. An empty `from` is not
// allowed, as it matches everywhere.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Overwrites the caller's string instead of returning a new one, so a buffer kept between calls
// can reuse its storage.
void AssignObjectPath(std::string& path, std::string_view assetName) {
    path.assign("Assets/GameMain/QKResources/Entity/Head/").append(assetName).append(".template");
}

}  // namespace

ExpressionDao::ExpressionDao() = default;
ExpressionDao::~ExpressionDao() = default;

const QKNewExpressionInfo* ExpressionDao::GetExpressionInfo(int id) const {
    return GameTables::Find<QKNewExpressionInfo>(id);
}

std::string ExpressionDao::ObjectPathOf(const std::string& assetName) {
    std::string path;
    AssignObjectPath(path, assetName);
    return path;
}

void ExpressionDao::GetFaceByExpressionIdNew(engine::Transform* tf, int id, SpineType type1, ExpressionType type2,
                                             ItemCallback callback, bool ui, std::function<void()> failedCall) {
    // Captures the parameter by reference; it is called only within this method, while the
    // parameter lives.
    const auto fail = [&failedCall] {
        if (failedCall) failedCall();
    };
    const QKNewExpressionInfo* row = id > 0 ? GetExpressionInfo(id) : nullptr;
    if (!tf || !row) {
        QKDebug::Error(std::string("ExpressionDao.GetFace is error1, tf：") + (tf ? tf->gameObject().Name() : "null") +
                       ", id:" + std::to_string(id) + " HasDataRow:" + (row ? "True" : "False"));
        fail();
        return;
    }
    // A row may have a face and no tail, so this case reports through failedCall without logging
    // an error.
    if (type1 == SpineType::Tail && row->TailPath().empty()) {
        fail();
        return;
    }
    // Built in storage kept from request to request (main thread only), for the look-up alone: what is
    // kept or passed on past it is the pool map's own key, so that a request of a known path allocates
    // nothing and one made while answering this one cannot change it.
    static std::string wanted;
    AssignObjectPath(wanted, type1 == SpineType::Tail ? row->TailPath() : row->FacePath());
    // The folder part holds no "Snake", so only the asset name changes: "Snake7" becomes
    // "UISnake7". Canvas and world instances therefore have different keys and never share a pool.
    if (ui) ReplaceAll(wanted, "Snake", "UISnake");

    Request request{tf, ExpressionData{id, type1, type2, ui}, std::move(callback)};
    const auto found = FindOrLoad(wanted);
    if (found == dicObjs.end()) return;
    // Read after FindOrLoad, so an entry that finished loading during that call is served here and
    // not queued behind a load that is already over.
    if (found->second.loaded) {
        Serve(found->first, found->second, std::move(request));
    } else {
        found->second.waiting.push_back(std::move(request));
    }
}

ExpressionDao::PathPools::iterator ExpressionDao::FindOrLoad(const std::string& wanted) {
    if (auto found = dicObjs.find(wanted); found != dicObjs.end()) return found;
    appfw::EntityComponent* entities = GameEntryBase::Entity;
    if (!GameEntryBase::ObjectPool || !GameEntryBase::Resource || !entities) {
        QKDebug::Error("ExpressionDao.GetFace is error3：the resource services are not running");
        return dicObjs.end();
    }
    appfw::ObjectPoolSettings settings;
    settings.AutoReleaseInterval = PoolSeconds;
    settings.ExpireTime = PoolSeconds;
    // The entry enters the map and gets its pool before the load starts, because OnLoaded looks it
    // up by path and uses the pool. Map nodes do not move, so the references taken here stay valid
    // when other paths are added.
    const auto made = dicObjs.try_emplace(wanted).first;
    const std::string& path = made->first;
    PathPool& entry = made->second;
    entry.pool = std::make_unique<appfw::TemplateInstancePool>(*GameEntryBase::ObjectPool, path, settings,
                                                               *GameEntryBase::Resource, entities->Registry());
    // The callback holds its own copy of the path, as it may run long after this call has
    // returned.
    entry.pool->LoadTemplate(
        path, 0, [this, path](const engine::ObjectTemplate&) { OnLoaded(path); },
        [](const engine::AssetFailure& failure) { QKDebug::Error("ExpressionDao.GetFace is error3：" + failure.message); });
    return made;
}

void ExpressionDao::ReserveAhead(engine::Transform& near, int id, SpineType type1, int count) {
    const QKNewExpressionInfo* row = id > 0 ? GetExpressionInfo(id) : nullptr;
    if (!row || count <= 0) return;
    const std::string& part = type1 == SpineType::Tail ? row->TailPath() : row->FacePath();
    if (part.empty()) return;
    const auto found = FindOrLoad(ObjectPathOf(part));
    if (found == dicObjs.end()) return;
    PathPool& entry = found->second;
    // The largest count asked for wins: a call for 3 followed by one for 2 still keeps 3.
    entry.ahead = std::max(entry.ahead, count);
    entry.parking = ParkingRoot(near);
    // While the load is still running, the count and parking place wait in the entry and OnLoaded
    // does the reserving.
    if (entry.loaded) ReserveIdle(found->first, entry);
}

// Made while the template is fresh, before the waiting requests take theirs: each instance already
// carries its item and path, so a show in play only moves it.
void ExpressionDao::ReserveIdle(const std::string& path, PathPool& entry) {
    engine::Transform* parking = entry.parking.Get();
    const engine::ObjectTemplate* objectTemplate = entry.pool->FindLoadedTemplate(path);
    // An entry that ReserveAhead never touched has ahead 0 and no parking place, so nothing is
    // reserved for it. The same holds once the parking transform is gone.
    if (!parking || !objectTemplate || entry.ahead <= 0) return;
    // The lambda refers to the caller's path, so it may be used only while this call runs.
    entry.pool->Reserve(path, *objectTemplate, *parking, entry.ahead, [&path](engine::GameObject& instance) {
        instance.AddComponent<ExpressionItem>().path = path;
        instance.transform().SetPosition(kFarAway);
        // The snake's look block is copied in at each show (ExpressionItem::ChangeMaterial).
        if (auto* renderer = instance.GetComponentInChildren<engine::SpriteRenderer>(true))
            renderer->ReservePropertyBlock(SnakeLooks::LookBlockEntries);
    });
}

void ExpressionDao::OnLoaded(const std::string& path) {
    auto found = dicObjs.find(path);
    if (found == dicObjs.end()) return;
    PathPool& entry = found->second;
    // Set before anything is served: a callback that asks for the same path again is then answered
    // directly.
    entry.loaded = true;
    ReserveIdle(path, entry);
    // The queue is moved out first, so that the loop runs over a list no callback can add to.
    std::vector<Request> waiting = std::move(entry.waiting);
    entry.waiting.clear();
    for (Request& request : waiting) Serve(path, entry, std::move(request));
}

// Prefers an idle instance from the pool and instantiates the template only when Spawn has none.
// The requester may have been destroyed during the load, hence the look at its reference before an
// instance is taken.
void ExpressionDao::Serve(const std::string& path, PathPool& entry, Request request) {
    engine::Transform* tf = request.tf.Get();
    if (!tf) return;  // the requester is gone
    engine::GameObject* instance = entry.pool->Spawn(path, *tf);
    if (!instance) {
        const engine::ObjectTemplate* objectTemplate = entry.pool->FindLoadedTemplate(path);
        if (!objectTemplate) {
            QKDebug::Error("表情预制对象为空，可能已被回收：" + path);
            return;
        }
        instance = &entry.pool->Instantiate(path, *objectTemplate, *tf);
    }
    ExpressionItem* item = instance->GetComponent<ExpressionItem>();
    // Instances made by ReserveIdle already carry the item; one instantiated here may not, and
    // gets it on its first use.
    if (!item) item = &instance->AddComponent<ExpressionItem>();
    item->path = path;
    item->SetData(request.data);
    // A reused instance was parked at kFarAway, so it must be brought back to its parent's origin.
    // The callback comes last and receives an item with its data and place set.
    instance->transform().SetLocalPosition(engine::Vector3::Zero());
    instance->transform().SetLocalRotation(engine::Quaternion::Identity());
    if (request.callback) request.callback(*item);
}

engine::Transform* ExpressionDao::ParkingRoot(engine::Transform& near) {
    // Made again whenever the reference is empty; otherwise `near` is not used and the existing
    // root serves callers from any scene.
    if (!tfRoot) tfRoot = &near.gameObject().GetScene().CreateGameObject("Expression").transform();
    return tfRoot.Get();
}

void ExpressionDao::Unspawn(ExpressionItem* item) {
    if (!item) return;
    engine::GameObject& instance = item->gameObject();
    auto found = dicObjs.find(item->path);
    // Without a pool to take it back, the instance would have no owner, so it is destroyed.
    if (found == dicObjs.end() || !found->second.pool) {
        engine::Destroy(instance);
        return;
    }
    instance.transform().SetPosition(kFarAway);
    found->second.pool->Unspawn(instance, ParkingRoot(instance.transform()));
}

}  // namespace qk::main
