// BaseMeshEffect: the graphic lookup and the dirty marking on enable, disable and change.
#include "runtime/engine/ui/MeshModifier.h"

#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Graphic.h"

namespace engine {

Graphic* BaseMeshEffect::GetGraphic() const { return GetComponent<Graphic>(); }

void BaseMeshEffect::RefreshGraphic() const {
    if (Graphic* graphic = GetGraphic()) graphic->SetVerticesDirty();
}

}  // namespace engine
