// The scene's per-frame passes (starts, updates, late updates, deferred destroys), object creation,
// lookup by path and tag, and the application notices.
#include "runtime/engine/scene/Scene.h"

#include <algorithm>
#include <cassert>

#include "runtime/engine/scene/Component.h"

namespace engine {
namespace {

// Depth first, parent before children. An inactive or destroying object cuts off its whole branch,
// so a tagged child below it is not reported.
GameObject* FindActiveWithTag(GameObject& object, std::string_view tag) {
    if (!object.ActiveInHierarchy() || object.IsDestroying()) return nullptr;
    if (object.CompareTag(tag)) return &object;
    Transform& t = object.transform();
    for (int i = 0; i < t.ChildCount(); ++i)
        if (GameObject* found = FindActiveWithTag(t.GetChild(i).gameObject(), tag)) return found;
    return nullptr;
}

}  // namespace

// ---- Update lists

void Scene::UpdateList::Add(Component& component) {
    // The index is taken before the push, so it is the slot the component lands in.
    // RegisterUpdates and UnregisterUpdates read a negative index as "not in this list".
    component.m_ListIndex[m_Which] = static_cast<int>(m_Items.size());
    m_Items.push_back(&component);
}

// Takes constant time and shifts nobody, so the other components' stored indices and a pass under
// way stay valid. The component must be in the list, which UnregisterUpdates checks first: -1
// would index out of range.
void Scene::UpdateList::Remove(Component& component) {
    int& index = component.m_ListIndex[m_Which];
    m_Items[static_cast<std::size_t>(index)] = nullptr;
    index = -1;
    ++m_Holes;
}

// Closes the holes in place and in order: [A, null, C] becomes [A, C], with C's index going from 2
// to 1. The write position never overtakes the read position, so no entry is lost.
void Scene::UpdateList::Compact() {
    if (m_Holes == 0) return;
    std::size_t kept = 0;
    for (Component* c : m_Items) {
        if (!c) continue;
        // Without this a later Remove would null another component's entry.
        c->m_ListIndex[m_Which] = static_cast<int>(kept);
        m_Items[kept++] = c;
    }
    m_Items.resize(kept);
    m_Holes = 0;
}

template <class Call>
void Scene::UpdateList::ForEach(Call call) {
    Compact();
    const std::size_t count = m_Items.size();  // components joining during the pass wait for the next
    // Goes by index and reads the slot afresh each time: a call may add components, which can
    // reallocate the vector, or remove one further on, which then reads as null and is skipped.
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = m_Items[i]) call(*c);
}

// The index checks make a repeated call harmless: a component never sits twice in a list, so it is
// not called twice in a pass.
void Scene::RegisterUpdates(Component& component) {
    const unsigned callbacks = component.Callbacks();
    if ((callbacks & kCallbackUpdate) && component.m_ListIndex[0] < 0) m_Updates[0].Add(component);
    if ((callbacks & kCallbackLateUpdate) && component.m_ListIndex[1] < 0) m_Updates[1].Add(component);
}

void Scene::UnregisterUpdates(Component& component) {
    for (int which = 0; which < 2; ++which)
        if (component.m_ListIndex[which] >= 0) m_Updates[which].Remove(component);
}

// Keeps the id rather than a pointer, so a component freed before its turn simply fails to resolve
// in RunStarts. The flag keeps it from being queued twice.
void Scene::ScheduleStart(Component& component) {
    if (component.m_PendingStart) return;
    component.m_PendingStart = true;
    m_PendingStart.push_back(component.Id());
}

// ---- Construction and teardown

Scene::Scene(std::string name) : m_Name(std::move(name)) {}

Scene::~Scene() {
    // OnDestroy may create or destroy more objects; go on until nothing is left.
    while (!m_Roots.empty()) {
        for (std::size_t i = 0; i < m_Roots.size(); ++i) ScheduleDestroy(*m_Roots[i]);
        RunEndOfFrame();
    }
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
    assert(!parent || &parent->gameObject().GetScene() == this);
    std::unique_ptr<GameObject> owned(new GameObject(*this, std::move(name)));
    GameObject& object = *owned;
    if (parent) {
        object.m_Transform.m_Parent = parent;
        object.m_Transform.m_SiblingHint = std::uint32_t(parent->m_Children.size());
        parent->m_Children.push_back(std::move(owned));
        // The new object gets no queue entry of its own: it goes when the parent's subtree is
        // collected.
        if (parent->gameObject().IsDestroying()) object.MarkDestroying();
    } else {
        object.m_Transform.m_SiblingHint = std::uint32_t(m_Roots.size());
        m_Roots.push_back(std::move(owned));
    }
    // Comes after the linking, so that the object already has its parent when its active state is
    // worked out.
    object.RefreshActive();
    return object;
}

// ---- Lookup

GameObject& Scene::GetRoot(int index) const {
    assert(index >= 0 && index < RootCount());
    return *m_Roots[static_cast<std::size_t>(index)];
}

GameObject* Scene::Find(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // "/UI/Panel/Label" gives the root name "UI" and the rest "Panel/Label"; plain "UI" has no
    // slash and leaves the rest empty.
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& root : m_Roots) {
        if (root->IsDestroying() || root->Name() != rootName) continue;
        Transform* found = root->transform().Find(rest);
        // A miss or an inactive match does not end the search: a later root of the same name may
        // still hold the path.
        if (found && found->gameObject().ActiveInHierarchy()) return &found->gameObject();
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& root : m_Roots)
        if (GameObject* found = FindActiveWithTag(*root, tag)) return found;
    return nullptr;
}

// ---- Frame passes

void Scene::RunStarts() {
    // Index loop: a Start may enable further components, which then start in this same pass.
    for (std::size_t i = 0; i < m_PendingStart.size(); ++i) {
        auto* c = static_cast<Component*>(Object::Find(m_PendingStart[i]));
        if (!c) continue;
        // Cleared before the checks, so a component that is not live now can be queued again
        // later.
        c->m_PendingStart = false;
        if (!c->m_Live || c->m_Started || c->m_Destroying) continue;
        c->m_Started = true;
        c->Start();
        // Start may have disabled or destroyed its own component, so the state is checked again.
        // Joining here, before RunUpdate walks the list, gives the component its first Update in
        // the same frame.
        if (c->m_Live && !c->m_Destroying) RegisterUpdates(*c);
    }
    m_PendingStart.clear();
}

void Scene::RunUpdate() {
    RunStarts();
    m_Updates[0].ForEach([](Component& c) { c.Update(); });
}

void Scene::RunLateUpdate() {
    m_Updates[1].ForEach([](Component& c) { c.LateUpdate(); });
}

void Scene::RunEndOfFrame() {
    // The size is read again each round, because an OnDestroy may append further requests to this
    // queue.
    for (std::size_t i = 0; i < m_PendingDestroy.size(); ++i) {
        Object* target = Object::Find(m_PendingDestroy[i]);
        if (!target) continue;
        // Those below an object destroyed earlier in this pass went with it.
        if (auto* object = dynamic_cast<GameObject*>(target)) {
            if (!object->m_Unlinked) DestroyNow(*object);
        } else if (auto& component = static_cast<Component&>(*target); !component.gameObject().m_Unlinked) {
            DestroyNow(component);
        }
    }
    m_PendingDestroy.clear();
    FreeUnlinked();
}

void Scene::FreeUnlinked() {
    if (m_Unlinking.empty()) return;
    m_UnlinkLists.clear();
    m_UnlinkListsSorted.clear();
    for (GameObject* object : m_Unlinking) {
        m_UnlinkLists.push_back(&object->m_Transform.Siblings());
        m_UnlinkListsSorted.push_back({m_UnlinkLists.back(), false});
    }
    m_Unlinking.clear();
    // Every mark is still false here, so entries for the same list are equal and unique leaves one
    // of each. With three siblings under P and one root, {P, P, P, roots} shrinks to two entries.
    std::sort(m_UnlinkListsSorted.begin(), m_UnlinkListsSorted.end());
    m_UnlinkListsSorted.erase(std::unique(m_UnlinkListsSorted.begin(), m_UnlinkListsSorted.end()),
                              m_UnlinkListsSorted.end());
    // Lists are compacted before anything is freed: a list may belong to an object that goes too.
    for (Transform::ObjectList* list : m_UnlinkLists) {
        // false sorts before true, so this finds the list's entry whether or not it is already
        // marked done.
        auto entry = std::lower_bound(m_UnlinkListsSorted.begin(), m_UnlinkListsSorted.end(),
                                      std::pair{list, false});
        if (entry->second) continue;
        entry->second = true;
        auto kept = list->begin();
        for (auto& owned : *list) {
            // Moving the owner out, instead of erasing on the spot, puts off the destructors until
            // every list is compacted.
            if (owned->m_Unlinked)
                m_Freed.push_back(std::move(owned));
            else
                *kept++ = std::move(owned);
        }
        list->erase(kept, list->end());
    }
    m_Freed.clear();  // frees the subtrees
}

void Scene::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (const auto& child : object.m_Transform.m_Children) {
        // Children unlinked earlier in the pass stay in the list until FreeUnlinked; skipping them
        // keeps their OnDestroy from running twice.
        if (!child->m_Unlinked) CollectSubtree(*child, out);
    }
}

// Works in stages over the whole subtree: every component is marked dead and synced before the
// first OnDestroy runs, and nothing is freed here, so callbacks can still reach the other objects
// of the subtree.
void Scene::DestroyNow(GameObject& object) {
    std::vector<GameObject*>& subtree = m_DestroyScratch;
    subtree.clear();
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        for (std::size_t i = 0; i < o->m_Components.size(); ++i) {
            Component& c = *o->m_Components[i];
            c.m_Dead = true;
            c.SyncState();
        }
    }
    for (GameObject* o : subtree) {
        for (std::size_t i = 0; i < o->m_Components.size(); ++i) {
            Component& c = *o->m_Components[i];
            if (c.m_Awoken) c.OnDestroy();
        }
    }
    for (GameObject* o : subtree) o->m_Unlinked = true;
    // An OnDestroy may have moved part of the subtree elsewhere: what left goes from where it is now.
    for (GameObject* o : subtree) {
        const Transform* parent = o->m_Transform.m_Parent;
        // Only the tops of what goes are listed, since freeing them frees what they own. If A
        // holds B, B holds C, and an OnDestroy moved B under a surviving X, then A and B are
        // listed, while C goes with B.
        if (o == &object || !parent || !parent->m_GameObject.m_Unlinked) m_Unlinking.push_back(o);
    }
    subtree.clear();
}

void Scene::DestroyNow(Component& component) {
    component.m_Dead = true;
    component.SyncState();
    if (component.m_Awoken) component.OnDestroy();
    auto& list = component.m_GameObject->m_Components;
    // Looked up only after OnDestroy, which may have changed the list. The erase frees the
    // component, so the reference must not be used afterwards.
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    assert(it != list.end());
    list.erase(it);
}

// ---- Application notices

void Scene::CollectActiveComponents(const GameObject& object, std::vector<ObjectId>& out) const {
    if (!object.ActiveInHierarchy()) return;
    for (const auto& c : object.m_Components) out.push_back(c->Id());
    for (const auto& child : object.m_Transform.m_Children) CollectActiveComponents(*child, out);
}

template <class Call>
void Scene::NotifyActiveComponents(Call call) {
    // Ids first: a notice may create, destroy or deactivate objects.
    std::vector<ObjectId> targets;
    for (const auto& root : m_Roots) CollectActiveComponents(*root, targets);
    // Each id is resolved just before its call, so components freed by an earlier notice drop out,
    // and those created meanwhile get none.
    for (ObjectId id : targets)
        if (auto* c = static_cast<Component*>(Object::Find(id)); c && c->m_Awoken && !c->m_Dead) call(*c);
}

void Scene::SendApplicationPause(bool paused) {
    NotifyActiveComponents([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Scene::SendApplicationQuit() {
    NotifyActiveComponents([](Component& c) { c.OnApplicationQuit(); });
}

// ---- Destroy

void Scene::ScheduleDestroy(GameObject& object) {
    // A repeated request changes nothing: the object keeps its first place in the queue.
    if (object.IsDestroying()) return;
    object.MarkDestroying();
    m_PendingDestroy.push_back(object.Id());
}

void Scene::ScheduleDestroy(Component& component) {
    if (component.IsDestroying()) return;
    component.MarkDestroying();
    m_PendingDestroy.push_back(component.Id());
}

void Destroy(GameObject& object) { object.GetScene().ScheduleDestroy(object); }

void Destroy(Component& component) { component.gameObject().GetScene().ScheduleDestroy(component); }

}  // namespace engine
