// The expression service: the faces and tails of snakes with an animated head or tail, one pool of
// instances per object path, each template loaded once and the requests made meanwhile queued.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Singleton.h"
#include "game/battle/ExpressionItem.h"
#include "game/battle/ExpressionTypes.h"
#include "runtime/engine/math/Random.h"
#include "runtime/engine/scene/Ref.h"

namespace appfw {
class TemplateInstancePool;
}
namespace engine {
class Transform;
}

namespace qk::main {

class ExpressionItem;
class QKNewExpressionInfo;

// Main thread only; loads complete through the resource component's callbacks. Items are lent until
// their owner gives them back (ExpressionItem::Unspawn); an idle instance is destroyed after 60 s.
class ExpressionDao : public Singleton<ExpressionDao> {
public:
    using ItemCallback = std::function<void(ExpressionItem& item)>;

    // Delivers, now or once loaded, an item of expression row id under tf (ui: the canvas twin).
    // failedCall runs for a missing parent, an id <= 0, an unknown row, or a tail request for a row
    // without a tail. A load that fails is logged and its requests are never served.
    void GetFaceByExpressionIdNew(engine::Transform* tf, int id, SpineType type1, ExpressionType type2,
                                  ItemCallback callback, bool ui, std::function<void()> failedCall);
    const QKNewExpressionInfo* GetExpressionInfo(int id) const;
    // "Assets/GameMain/QKResources/Entity/Head/<name>.template".
    static std::string ObjectPathOf(const std::string& assetName);
    // Loads the face or tail of expression row id ahead and keeps `count` idle instances of it parked in
    // near's scene, so that the first snakes shown with it in play make none. Unknown rows and rows
    // without that part are skipped.
    void ReserveAhead(engine::Transform& near, int id, SpineType type1, int count);
    // Back to its pool, parked far away; null is ignored.
    void Unspawn(ExpressionItem* item);
    // The faces' own draws (which kill or death clip plays). Faces arrive when their loads finish, so a
    // draw from the game's stream there would make a seeded battle depend on load timing.
    engine::RandomStream& LooksRandom() { return m_LooksRandom; }

    ~ExpressionDao();

private:
    friend class Singleton<ExpressionDao>;
    ExpressionDao();

    struct Request {
        engine::Ref<engine::Transform> tf;
        ExpressionData data;
        ItemCallback callback;
    };
    struct PathPool {
        std::unique_ptr<appfw::TemplateInstancePool> pool;
        bool loaded = false;
        std::vector<Request> waiting;
        int ahead = 0;  // idle instances to keep once loaded (ReserveAhead)
        engine::Ref<engine::Transform> parking;
    };
    using PathPools = std::map<std::string, PathPool>;

    // The pool of `path` (built in `wanted`), made and its load started at the first ask; end when the
    // resource services are not running.
    PathPools::iterator FindOrLoad(const std::string& wanted);
    void Serve(const std::string& path, PathPool& entry, Request request);
    void OnLoaded(const std::string& path);
    void ReserveIdle(const std::string& path, PathPool& entry);

    engine::Transform* ParkingRoot(engine::Transform& near);

    PathPools dicObjs;
    engine::Ref<engine::Transform> tfRoot;  // where idle instances wait, made in the first user's scene
    engine::RandomStream m_LooksRandom;
};

}  // namespace qk::main
