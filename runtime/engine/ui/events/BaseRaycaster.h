// BaseRaycaster: the base of the components that find what lies under a pointer (the graphic
// raycaster of a canvas, test raycasters); enabled ones are listed for the event system.
#pragma once

#include <climits>
#include <span>
#include <vector>

#include "runtime/engine/scene/Component.h"
#include "runtime/engine/ui/events/EventData.h"
#include "runtime/engine/ui/events/RaycastResult.h"

namespace engine {

class Camera;

// Concrete raycasters derive from Behaviour<Self, BaseRaycaster>. A raycaster is listed while it is
// enabled on an active object (from OnEnable to OnDisable, so the list never holds a freed one);
// overrides of OnEnable and OnDisable must call these.
class BaseRaycaster : public Component {
public:
    // Appends the hits under `eventData.Position`, in any order, with Module set to this raycaster and
    // Index to their place among this raycaster's hits. Must not enable or disable raycasters.
    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) = 0;

    // The camera its hits were seen through (a camera canvas's), or nullptr for screen-space overlays.
    // Valid for the current frame only.
    virtual const Camera* EventCamera() const { return nullptr; }

    // Ranks the hits of different raycasters (see RaycastComesFirst); INT_MIN means "no opinion".
    virtual int SortOrderPriority() const { return INT_MIN; }
    virtual int RenderOrderPriority() const { return INT_MIN; }

    // The enabled raycasters, in the order they were enabled.
    static std::span<BaseRaycaster* const> All() { return s_Enabled; }

protected:
    BaseRaycaster() = default;
    BaseRaycaster(const BaseRaycaster& other) : Component(other) {}

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<BaseRaycaster*> s_Enabled;
};

// The event camera of the raycaster behind a hit (the press's, for drags), or nullptr.
const Camera* EventCameraOf(const RaycastResult& hit);

}  // namespace engine
