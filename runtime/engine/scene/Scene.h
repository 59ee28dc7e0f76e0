// Scene: owns the root objects and runs the per-frame passes over their components: pending Starts,
// Update, the step sequences, LateUpdate and the deferred destroys at the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/scene/SequenceRunner.h"

namespace engine {

class Component;

class Scene {
public:
    explicit Scene(std::string name = "Scene");
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // Destroys every object (OnDisable and OnDestroy run) before anything is freed.
    ~Scene();

    const std::string& Name() const { return m_Name; }

    // A new active object with no components, as the last root or the last child of `parent`
    // (which must belong to this scene).
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);

    int RootCount() const { return static_cast<int>(m_Roots.size()); }
    GameObject& GetRoot(int index) const;
    // The active object at "Root/Child/..." (names may hold spaces); nullptr when missing or inactive.
    // A leading '/' is allowed.
    GameObject* Find(std::string_view path) const;
    // The first active object with this tag, roots first, each depth first; nullptr when none.
    GameObject* FindWithTag(std::string_view tag) const;

    // ---- Per-frame passes, called by the frame loop in this order.
    // Start for components waiting for it (in the order they were enabled), then Update.
    void RunUpdate();
    void RunSequences() { m_Sequences.Step(); }
    void RunLateUpdate();
    // Deferred destroys, in the order Destroy was called (and those requested meanwhile): every
    // OnDestroy first, then the destroyed objects are taken out of their parents' lists together (each
    // list once, the others keeping their order) and freed, so destroying many siblings stays linear.
    void RunEndOfFrame();
    // OnApplicationPause / OnApplicationQuit on every component of an object active in the hierarchy.
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

    // Counts for tests and diagnostics.
    std::size_t UpdateCount() const { return m_Updates[0].Count(); }
    std::size_t RunningSequenceCount() const { return m_Sequences.RunningCount(); }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class SequenceHandle;
    friend class detail::TreeCloner;
    friend void Destroy(GameObject&);
    friend void Destroy(Component&);

    // Components in the order they joined one per-frame call. Removal leaves a hole that is closed
    // before the next pass, so that a pass never sees the list move under it; components that join
    // during a pass wait for the next one.
    class UpdateList {
    public:
        explicit UpdateList(int which) : m_Which(which) {}
        void Add(Component& component);
        void Remove(Component& component);
        template <class Call> void ForEach(Call call);
        std::size_t Count() const { return m_Items.size() - m_Holes; }

    private:
        void Compact();
        std::vector<Component*> m_Items;
        std::size_t m_Holes = 0;
        int m_Which;
    };

    void RegisterUpdates(Component& component);
    void UnregisterUpdates(Component& component);
    void ScheduleStart(Component& component);
    void ScheduleDestroy(GameObject& object);
    void ScheduleDestroy(Component& component);
    void RunStarts();
    // The object and everything below it, parents first, less what this end-of-frame pass took already.
    static void CollectSubtree(GameObject& object, std::vector<GameObject*>& out);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    // Takes the objects DestroyNow unlinked out of their lists and frees them.
    void FreeUnlinked();
    // Ids of the components of active objects, for the application notices.
    void CollectActiveComponents(const GameObject& object, std::vector<ObjectId>& out) const;
    template <class Call> void NotifyActiveComponents(Call call);

    std::string m_Name;
    std::vector<std::unique_ptr<GameObject>> m_Roots;
    UpdateList m_Updates[2] = {UpdateList(0), UpdateList(1)};
    std::vector<ObjectId> m_PendingStart;
    std::vector<ObjectId> m_PendingDestroy;
    std::vector<GameObject*> m_DestroyScratch;
    // Scratch of the end-of-frame pass: objects whose subtrees go, the lists holding them (in first
    // seen order, and sorted with a done mark to visit each once) and the owners being freed.
    std::vector<GameObject*> m_Unlinking;
    std::vector<std::vector<std::unique_ptr<GameObject>>*> m_UnlinkLists;
    std::vector<std::pair<std::vector<std::unique_ptr<GameObject>>*, bool>> m_UnlinkListsSorted;
    std::vector<std::unique_ptr<GameObject>> m_Freed;
    SequenceRunner m_Sequences;
};

}  // namespace engine
