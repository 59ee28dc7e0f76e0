// LayoutElement: sizes set by hand for the layout that places this object (overriding what its
// graphics report), or a request to be left out of that layout altogether.
#pragma once

#include "runtime/engine/scene/Component.h"
#include "runtime/engine/ui/LayoutElementInterface.h"
#include "runtime/engine/ui/UIBehaviour.h"

namespace engine {

// Every size defaults to -1, "no opinion": the other elements on the object answer. Priority 1, so a
// set value wins over an Image's or a group's (priority 0).
class LayoutElement final : public Behaviour<LayoutElement, UIBehaviour>,
                            public ILayoutElement,
                            public ILayoutIgnorer {
public:
    bool IgnoreLayout() const override { return m_IgnoreLayout; }
    void SetIgnoreLayout(bool value) { Set(m_IgnoreLayout, value); }
    void SetMinWidth(float value) { Set(m_MinWidth, value); }
    void SetMinHeight(float value) { Set(m_MinHeight, value); }
    void SetPreferredWidth(float value) { Set(m_PreferredWidth, value); }
    void SetPreferredHeight(float value) { Set(m_PreferredHeight, value); }
    // Share of the space left over after the preferred sizes, relative to the siblings' shares.
    void SetFlexibleWidth(float value) { Set(m_FlexibleWidth, value); }
    void SetFlexibleHeight(float value) { Set(m_FlexibleHeight, value); }
    void SetLayoutPriority(int value) { Set(m_LayoutPriority, value); }

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return m_MinWidth; }
    float PreferredWidth() const override { return m_PreferredWidth; }
    float FlexibleWidth() const override { return m_FlexibleWidth; }
    float MinHeight() const override { return m_MinHeight; }
    float PreferredHeight() const override { return m_PreferredHeight; }
    float FlexibleHeight() const override { return m_FlexibleHeight; }
    int LayoutPriority() const override { return m_LayoutPriority; }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    template <class T> void Set(T& field, T value) {
        if (field == value) return;
        field = value;
        SetDirty();
    }
    void SetDirty();

    bool m_IgnoreLayout = false;
    float m_MinWidth = -1.0f;
    float m_MinHeight = -1.0f;
    float m_PreferredWidth = -1.0f;
    float m_PreferredHeight = -1.0f;
    float m_FlexibleWidth = -1.0f;
    float m_FlexibleHeight = -1.0f;
    int m_LayoutPriority = 1;
};

}  // namespace engine
