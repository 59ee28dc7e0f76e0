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

// Turns a change in one rectangle into a layout of the topmost group that drives it. Marking
// climbs from the changed rectangle to a root and puts it in one queue shared by the whole
// process; RebuildPending drains that queue in rounds. Each root goes through four walks:
// horizontal sizes, horizontal placing, vertical sizes, vertical placing, so heights can depend on
// widths already set. Queued roots are held as Refs and looked up again when their turn comes, so
// one destroyed while waiting is skipped.
struct Queue {
    std::vector<Ref<RectTransform>> pending;
    std::vector<Ref<RectTransform>> running;
    std::vector<ObjectId> done;
};

Queue& GetQueue() {
    static Queue queue;
    return queue;
}

bool HasLive(const RectTransform& rect, unsigned kind) {
    if (!(rect.PartKinds() & kind)) return false;
    for (const detail::UIPart& part : rect.Parts())
        if (part.Is(kind) && part.IsLive()) return true;
    return false;
}

template <class Call>
void ForEachChildRect(const RectTransform& rect, Call call) {
    const auto& children = rect.ChildRects();
    // Indexes and a copied entry, because the call runs layout code that may change the list; the
    // size is read again at each step.
    for (std::size_t i = 0; i < children.size(); ++i) {
        const detail::ChildRect child = children[i];
        RectTransform* childRect = child.Live();
        if (childRect && child.transform->gameObject().ActiveInHierarchy()) call(*childRect);
    }
}

// Children first: a group's sizes come from its children's.
void Calculate(RectTransform& rect, bool horizontal) {
    // The walk ends at an object with neither a live element nor a live group. A group below a
    // plain object is therefore not reached from here; it is a root of its own, since marking
    // stops climbing there too.
    if (!HasLive(rect, detail::kPartLayoutElement | detail::kPartLayoutGroup)) return;
    ForEachChildRect(rect, [&](RectTransform& child) { Calculate(child, horizontal); });
    const auto& parts = rect.Parts();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const detail::UIPart part = parts[i];
        if (ILayoutElement* element = part.element; element && part.IsLive()) {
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
    if (!HasLive(rect, detail::kPartLayoutController)) return;
    for (const bool selfPass : {true, false}) {
        const auto& parts = rect.Parts();
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const detail::UIPart part = parts[i];
            ILayoutController* controller = part.controller;
            // Liveness is tested just before the call, so a part disabled by an earlier controller
            // in this walk is skipped.
            if (!controller || !part.IsLive() || part.Is(detail::kPartLayoutSelfController) != selfPass) continue;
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
        // One parent without a live group ends the climb. With groups A > B and a text in B,
        // marking the text queues A; with a plain object between A and B it queues B.
        if (!HasLive(*parent, detail::kPartLayoutGroup)) break;
        root = parent;
    }
    if (root == &rect && !HasLive(rect, detail::kPartLayoutController)) return;
    Queue& queue = GetQueue();
    // A root marked again keeps its first place in the queue.
    if (!Contains(queue.pending, root->Id())) queue.pending.emplace_back(*root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& layoutRoot) {
    Rebuild(layoutRoot);
    // Dropped after the rebuild, so marks the rebuild itself put on this root go as well; marks of
    // other roots stay.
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
        // After the swap, marks made by a rebuild land in pending and leave the list being walked
        // unchanged.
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
    // An inactive root is not laid out, and its mark is used up all the same.
    if (!root.gameObject().ActiveInHierarchy()) return;
    Calculate(root, true);
    Control(root, true);
    Calculate(root, false);
    Control(root, false);
}

}  // namespace engine
