// LayoutRebuilder: the queue of layout roots and the two-pass walk (calculation bottom-up, control
// top-down) over layout elements and controllers.
#include "runtime/engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/ui/LayoutElementInterface.h"
#include "runtime/engine/ui/RectTransform.h"

namespace engine {
namespace {

struct Queue {
    std::vector<Ref<RectTransform>> pending;
    std::vector<Ref<RectTransform>> running;
    std::vector<ObjectId> done;
};

Queue& GetQueue() {
    static Queue queue;
    return queue;
}

template <class Interface>
bool HasEnabled(const GameObject& object) {
    for (int i = 0; i < object.ComponentCount(); ++i) {
        const Component& component = object.GetComponentAt(i);
        if (component.IsActiveAndEnabled() && dynamic_cast<const Interface*>(&component)) return true;
    }
    return false;
}

template <class Call>
void ForEachChildRect(const RectTransform& rect, Call call) {
    const Transform& t = rect.transform();
    for (int i = 0; i < t.ChildCount(); ++i) {
        const GameObject& child = t.GetChild(i).gameObject();
        if (!child.ActiveInHierarchy()) continue;
        if (RectTransform* childRect = child.GetComponent<RectTransform>()) call(*childRect);
    }
}

// Children first: a group's sizes come from its children's.
void Calculate(RectTransform& rect, bool horizontal) {
    const GameObject& object = rect.gameObject();
    if (!HasEnabled<ILayoutElement>(object) && !HasEnabled<ILayoutGroup>(object)) return;
    ForEachChildRect(rect, [&](RectTransform& child) { Calculate(child, horizontal); });
    for (int i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.GetComponentAt(i);
        if (!component.IsActiveAndEnabled()) continue;
        if (auto* element = dynamic_cast<ILayoutElement*>(&component)) {
            if (horizontal) {
                element->CalculateLayoutInputHorizontal();
            } else {
                element->CalculateLayoutInputVertical();
            }
        }
    }
}

// Parents first: children are placed in their parent's final rectangle. Self controllers run before
// the groups on the same object, since a group lays out inside the size its object ends with.
void Control(RectTransform& rect, bool horizontal) {
    const GameObject& object = rect.gameObject();
    if (!HasEnabled<ILayoutController>(object)) return;
    for (const bool selfPass : {true, false}) {
        for (int i = 0; i < object.ComponentCount(); ++i) {
            Component& component = object.GetComponentAt(i);
            if (!component.IsActiveAndEnabled()) continue;
            auto* controller = dynamic_cast<ILayoutController*>(&component);
            if (!controller || (dynamic_cast<ILayoutSelfController*>(controller) != nullptr) != selfPass) continue;
            if (horizontal) {
                controller->SetLayoutHorizontal();
            } else {
                controller->SetLayoutVertical();
            }
        }
    }
    ForEachChildRect(rect, [&](RectTransform& child) { Control(child, horizontal); });
}

bool Contains(const std::vector<Ref<RectTransform>>& list, ObjectId id) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<RectTransform>& r) { return r.Id() == id; });
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    RectTransform* root = &rect;
    for (RectTransform* parent = rect.ParentRectTransform(); parent; parent = parent->ParentRectTransform()) {
        if (!HasEnabled<ILayoutGroup>(parent->gameObject())) break;
        root = parent;
    }
    if (root == &rect && !HasEnabled<ILayoutController>(rect.gameObject())) return;
    Queue& queue = GetQueue();
    if (!Contains(queue.pending, root->Id())) queue.pending.emplace_back(*root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& layoutRoot) {
    Rebuild(layoutRoot);
    std::vector<Ref<RectTransform>>& pending = GetQueue().pending;
    pending.erase(std::remove_if(pending.begin(), pending.end(),
                                 [&](const Ref<RectTransform>& r) { return r.Id() == layoutRoot.Id(); }),
                  pending.end());
}

bool LayoutRebuilder::HasPending() { return !GetQueue().pending.empty(); }

void LayoutRebuilder::RebuildPending() {
    Queue& queue = GetQueue();
    queue.done.clear();
    while (!queue.pending.empty()) {
        queue.running.swap(queue.pending);
        queue.pending.clear();
        for (const Ref<RectTransform>& ref : queue.running) {
            if (std::find(queue.done.begin(), queue.done.end(), ref.Id()) != queue.done.end()) continue;
            queue.done.push_back(ref.Id());
            RectTransform* root = ref.Get();
            if (root && !root->IsDestroying()) Rebuild(*root);
        }
        queue.running.clear();
        // Marks of roots already rebuilt in this call are dropped: they echo the rebuild's own changes.
        queue.pending.erase(std::remove_if(queue.pending.begin(), queue.pending.end(),
                                           [&](const Ref<RectTransform>& r) {
                                               return std::find(queue.done.begin(), queue.done.end(), r.Id()) !=
                                                      queue.done.end();
                                           }),
                            queue.pending.end());
    }
}

void LayoutRebuilder::Rebuild(RectTransform& root) {
    if (!root.gameObject().ActiveInHierarchy()) return;
    Calculate(root, true);
    Control(root, true);
    Calculate(root, false);
    Control(root, false);
}

}  // namespace engine
