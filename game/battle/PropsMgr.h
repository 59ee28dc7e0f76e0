// The pickup manager: every pickup on the map indexed by entity id and by its scene object, so that
// a touched collider leads to its pickup; the battle clean-up forgets them all.
#pragma once

#include <cstddef>
#include <map>

#include "framework/core/QKInstance.h"
#include "runtime/engine/scene/Ref.h"

namespace qk::main {

class PropsEntity;

// Created on first use; main thread only. The pickups are owned by the entity component.
class PropsMgr : public QKInstance<PropsMgr> {
public:
    // Forgets every pickup (both indexes emptied, nothing hidden).
    void CleanmPropsDic() {
        mPropsDic.clear();
        mPropsHashCodeDic.clear();
    }

private:
    friend class QKInstance<PropsMgr>;
    PropsMgr() = default;

    std::map<int, engine::Ref<PropsEntity>> mPropsDic;  // by entity id
    std::map<std::size_t, int> mPropsHashCodeDic;       // scene object's hash code -> entity id
};

}  // namespace qk::main
