// The helper on each form group's object: places the whole group in the drawing order, group depth x
// 10000, the forms of the group adding their own depth above that.
#pragma once

#include "runtime/appfw/ui/UIGroupHelperBase.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class Canvas;
}

namespace qk::main {

// Made by the UI component for every group (the game entry installs the factory). Main thread only.
class UGuiGroupHelper : public engine::Behaviour<UGuiGroupHelper, appfw::UIGroupHelperBase> {
public:
    static constexpr int DepthFactor = 10000;

    int Depth() const { return m_Depth; }
    engine::Canvas* CachedCanvas() const;
    // Override sorting on, sorting order depth x 10000.
    void SetDepth(int depth) override;

protected:
    void Awake() override;
    // Stretches the group over its parent at world z 0.
    void Start() override;

private:
    void ApplyDepth();

    int m_Depth = 0;
    engine::Ref<engine::Canvas> m_CachedCanvas;
};

}  // namespace qk::main
