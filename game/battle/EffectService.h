// The battle's presentation effects (death effects, floating score numbers): the registry of the
// effect entities shown, which the battle clean-up forgets.
#pragma once

#include <map>

#include "framework/core/Singleton.h"
#include "runtime/engine/scene/Ref.h"

namespace qk::main {

class EffectEntity;

// Created on first use; main thread only. The entities are owned by the entity component.
class EffectService : public Singleton<EffectService> {
public:
    // Forgets every registered effect entity without hiding it.
    void CleanEffectDic() { mEffectDict.clear(); }

private:
    friend class Singleton<EffectService>;
    EffectService() = default;

    std::map<int, engine::Ref<EffectEntity>> mEffectDict;  // by entity id
};

}  // namespace qk::main
