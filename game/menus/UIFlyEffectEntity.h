// What the home screens' flying coin and flying goods icon share: the icon "Circle" with its particle
// trail, shown only while a home screen is open, drawn over the requesting form, hidden on arrival.
#pragma once

#include <string_view>

#include "framework/core/Entity.h"
#include "game/ui/FlyIconParts.h"
#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/scene/Sequence.h"

namespace engine {
class SpriteRenderer;
}

namespace qk::main {

class UIGoldEffectEntityData;

// Shown in the "UI" group from entity row 8001; pooled by the entity component, so a later show starts
// afresh with its new payload. Main thread only. A kind gives its icon and size and flies the icon.
class UIFlyEffectEntity : public engine::Behaviour<UIFlyEffectEntity, qk::Entity> {
public:
    static constexpr int IconOrder = 1;       // the icon's own sorting order at rest
    static constexpr int RendererOrder = 10;  // every renderer's at rest, and added to the form's depth in flight

    // Finds the icon, every renderer (inactive ones too) and the trail once per instance.
    void OnInit(EntityUserData userData) override;
    // Hides at once unless a home screen is open and the payload is of the kind's class; otherwise
    // takes the canvas's scale, sorts over the form, shows the icon and starts the flight.
    void OnShow(EntityUserData userData) override;
    // Stops the flight and puts the sorting orders back.
    void OnHide(bool isShutdown, EntityUserData userData) override;

    // Stops the flight and hides the entity while the entity component still has it.
    void CloseEntity();

    engine::SpriteRenderer* Icon() const;
    const UIGoldEffectEntityData* Data() const { return mData; }

protected:
    // The payload, when it is of the kind's class; the base takes none, so it never flies.
    virtual UIGoldEffectEntityData* TakeData() { return nullptr; }
    virtual std::string_view IconSprite() const { return {}; }
    virtual engine::Vector3 IconSize() const { return engine::Vector3::One(); }
    virtual engine::Sequence Fly();
    // The end of a flight: the trail stops, the icon goes; answers the trail's duration.
    float Land() const { return m_Parts.Land(); }

    UIGoldEffectEntityData* mData = nullptr;

private:
    FlyIconParts m_Parts;  // the icon "Circle", every renderer and the trail
};

}  // namespace qk::main
