// The round mini map of survival (form 170): the square map's marks, safe area and sweep, with buff
// marks only inside the map's circle and two circle masks that follow the round border: red the
// current safe circle, blue the next.
#pragma once

#include <memory>

#include "game/battle_ui/MiniMapForm.h"
#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/math/Vector4.h"

namespace engine {
class Material;
}

namespace qk::main {

class MiniMapCircle;

// As MiniMapForm, plus "Mask/RedImage" and "Mask/BlueImage" (MiniMapCircle graphics laid over the mark
// area, one rectangle with it). The masks are set in the mark area's units, so they line up with the
// marks. Main thread only.
class MiniMapRoundForm : public engine::Behaviour<MiniMapRoundForm, MiniMapForm> {
public:
    static constexpr float NoLimitRadius = 10000.0f;

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    // Then the masks follow the round border while the player's snake is alive.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    // The masks from the round border (nothing without one); the position is not used.
    void SetMaskCenter(engine::Vector3 pos);

    std::shared_ptr<engine::Material> mRedMaterial;
    std::shared_ptr<engine::Material> mBlueMaterial;

protected:
    void PlaceBuffMark(MiniMapItem& mark, engine::Vector2 position) override;

private:
    void SetCircle(const engine::Ref<MiniMapCircle>& circle, engine::Vector4 value, const char* label) const;

    engine::Ref<MiniMapCircle> mRedImage;
    engine::Ref<MiniMapCircle> mBlueImage;
};

}  // namespace qk::main
