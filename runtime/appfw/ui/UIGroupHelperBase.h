// The component on each form group's object through which the UI component places the whole group in
// the drawing order: the game's group helper turns the depth into canvas sorting orders.
#pragma once

#include "runtime/engine/scene/Component.h"

namespace appfw {

// Concrete helpers derive through engine::Behaviour<Self, UIGroupHelperBase>. Main thread only.
class UIGroupHelperBase : public engine::Component {
public:
    // Called when the group is created and whenever its depth is set.
    virtual void SetDepth(int depth) = 0;

protected:
    UIGroupHelperBase() = default;
    UIGroupHelperBase(const UIGroupHelperBase& other) : engine::Component(other) {}
};

// The helper of groups when the game installs none: it only remembers the depth.
class DefaultUIGroupHelper final : public engine::Behaviour<DefaultUIGroupHelper, UIGroupHelperBase> {
public:
    int Depth() const { return m_Depth; }
    void SetDepth(int depth) override { m_Depth = depth; }

private:
    int m_Depth = 0;
};

}  // namespace appfw
