// IMeshModifier: components that rewrite the mesh of the graphic on their object each time it is
// rebuilt (shadows, outlines, gradients, mirroring); BaseMeshEffect is their component base.
#pragma once

#include "runtime/engine/ui/UIBehaviour.h"
#include "runtime/engine/ui/VertexHelper.h"

namespace engine {

class Graphic;

class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    // Called with the mesh the graphic (and the modifiers before this one) built, in local space.
    virtual void ModifyMesh(VertexHelper& mesh) = 0;
};

// Marks the graphic's vertices dirty when the effect is enabled, disabled or changed.
class BaseMeshEffect : public UIBehaviour, public IMeshModifier {
public:
    // The graphic on the same object, or nullptr.
    Graphic* GetGraphic() const;

protected:
    BaseMeshEffect() = default;
    BaseMeshEffect(const BaseMeshEffect&) = default;

    void OnEnable() override { RefreshGraphic(); }
    void OnDisable() override { RefreshGraphic(); }
    void RefreshGraphic() const;
};

}  // namespace engine
