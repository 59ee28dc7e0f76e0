// The reaction animations beside every snake's head: one template load per path, the requests made
// while it loads served in arrival order, one pool of lent instances per path, released when idle.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/engine/scene/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace qk::main {

// What a reaction object is asked to show: the group, the animation kind (SpineType) and expression
// (ExpressionType) as the battle world numbers them, and whether it lives on the canvas.
struct ReactionData {
    int id = 0;
    int type1 = 0;
    int type2 = 0;
    bool uiPrefab = false;
};

// Where the templates come from and how an instance takes its data: the resource system and the battle
// world's expression items in the game, a scripted fake in tests.
class ReactionTemplateSource {
public:
    virtual ~ReactionTemplateSource() = default;
    // Starts loading the template; exactly one of the two runs, on a later frame.
    virtual void Load(const std::string& path, std::function<void()> loaded,
                      std::function<void(const std::string& message)> failed) = 0;
    // A new instance of the loaded template under parent; null when the template has been destroyed.
    virtual engine::GameObject* Instantiate(const std::string& path, engine::Transform& parent) = 0;
    virtual void SetData(engine::GameObject& item, const ReactionData& data) = 0;

    // The game's source, installed at start-up; the skin service takes it when it starts.
    static ReactionTemplateSource* Current() { return s_Current; }
    // The caller keeps the source alive until it installs another or null.
    static void Install(ReactionTemplateSource* source) { s_Current = source; }

private:
    static inline ReactionTemplateSource* s_Current = nullptr;
};

// Main thread only. Instances are lent until given back with Unspawn; an idle one is destroyed once it
// has been free for IdleSeconds, checked every IdleSeconds.
class ReactionSpineLoader {
public:
    using Callback = std::function<void(engine::GameObject& item)>;
    static constexpr float IdleSeconds = 60.0f;  // real time

    explicit ReactionSpineLoader(ReactionTemplateSource& source) : m_Source(source) {}
    ~ReactionSpineLoader();
    ReactionSpineLoader(const ReactionSpineLoader&) = delete;
    ReactionSpineLoader& operator=(const ReactionSpineLoader&) = delete;

    // Delivers an instance of the template at path under tf to callback: now when it is loaded, else
    // once it is. A failed load calls every waiting failedCall, forgets them and is tried again on the
    // next request; a requester whose node is gone by then is skipped.
    void Load(const std::string& path, engine::Transform& tf, const ReactionData& data, Callback callback,
              std::function<void()> failedCall);
    // Takes a free instance of the path or makes one, gives it the data and hands it to callback.
    void GetReactionNew(engine::Transform& tf, const ReactionData& data, const std::string& path, Callback callback,
                        std::function<void()> failedCall);
    // Back to its path's pool, hidden; an object the loader did not lend (or null) is ignored.
    void Unspawn(engine::GameObject* item);
    // Destroys the instances that have been free for IdleSeconds by `now` (real seconds).
    void ReleaseIdle(float now);

    std::size_t FreeCount(const std::string& path) const;
    // Some instance of any path waits free.
    bool HasFree() const;

private:
    enum class LoadState { Loading, Loaded, Failed };
    struct Request {
        engine::Ref<engine::Transform> tf;
        ReactionData data;
        Callback callback;
        std::function<void()> failedCall;
    };
    struct FreeItem {
        engine::Ref<engine::GameObject> item;
        float since = 0.0f;
    };
    struct PathPool {
        LoadState state = LoadState::Loading;
        std::vector<Request> waiting;
        std::vector<FreeItem> free;
        std::vector<engine::Ref<engine::GameObject>> lent;
    };

    void StartLoad(const std::string& path, PathPool& pool);
    void OnLoaded(const std::string& path);
    void OnFailed(const std::string& path, const std::string& message);

    ReactionTemplateSource& m_Source;
    std::map<std::string, PathPool> mDicObjs;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);  // load answers after the loader is gone are dropped
};

}  // namespace qk::main
