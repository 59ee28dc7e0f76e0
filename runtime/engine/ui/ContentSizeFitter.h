// ContentSizeFitter: sizes its own rectangle to the min or preferred size of its content (the layout
// group or graphic on the same object), per axis.
#pragma once

#include <cstdint>

#include "runtime/engine/scene/Component.h"
#include "runtime/engine/ui/LayoutElementInterface.h"
#include "runtime/engine/ui/UIBehaviour.h"

namespace engine {

class ContentSizeFitter final : public Behaviour<ContentSizeFitter, UIBehaviour>, public ILayoutSelfController {
public:
    enum class FitMode : std::uint8_t { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return m_HorizontalFit; }
    void SetHorizontalFit(FitMode mode) { Set(m_HorizontalFit, mode); }
    FitMode VerticalFit() const { return m_VerticalFit; }
    void SetVerticalFit(FitMode mode) { Set(m_VerticalFit, mode); }

    void SetLayoutHorizontal() override { FitAlongAxis(0); }
    void SetLayoutVertical() override { FitAlongAxis(1); }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { SetDirty(); }

private:
    void FitAlongAxis(int axis);
    void Set(FitMode& field, FitMode value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }
    void SetDirty();

    FitMode m_HorizontalFit = FitMode::Unconstrained;
    FitMode m_VerticalFit = FitMode::Unconstrained;
};

}  // namespace engine
