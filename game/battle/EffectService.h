// The battle's presentation effects (death effects, floating score numbers): the registry of the
// effect entities shown, which the battle clean-up forgets.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "framework/core/Singleton.h"
#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class Transform;
}

namespace qk::main {

class EffectEntity;

// Created on first use; main thread only. The entities are owned by the entity component; without one
// nothing is shown.
class EffectService : public Singleton<EffectService> {
public:
    // The death effect at a snake's head, scaled (scale, scale, 1).
    void ShowSnakeDie(engine::Vector3 pos, float scale);
    // A floating score number rising from a world point, while the battle HUD is open; nothing otherwise.
    void ShowNum(std::string_view hintStr, engine::Vector3 pos, float times);
    // The same under a given UI object (the HUD's transform).
    void ShowNum(engine::Transform& parent, std::string_view hintStr, engine::Vector3 pos, float times);
    // Builds the battle HUD's form asset path from its form row (once; the loading screen asks ahead),
    // so that the first floating number of a battle formats nothing.
    void FindBattleHudAsset();
    // Forgets every registered effect entity without hiding it.
    void CleanEffectDic() { mEffectDict.clear(); }

private:
    friend class Singleton<EffectService>;
    EffectService() = default;

    // The open battle HUD's transform, or none (no UI component, no form row, the HUD not open).
    engine::Transform* OpenBattleHud();

    std::map<int, engine::Ref<EffectEntity>> mEffectDict;  // by entity id
    // The HUD's form asset, from its form row (FindBattleHudAsset): a floating number's check allocates
    // nothing after that.
    std::string mBattleHudAsset;
};

}  // namespace qk::main
