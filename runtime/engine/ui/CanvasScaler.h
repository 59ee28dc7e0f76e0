// CanvasScaler: the scale factor of a root canvas, constant or following the screen against a
// reference resolution, so one layout fits phones and desktops of any size.
#pragma once

#include <cstdint>

#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/ui/UIBehaviour.h"

namespace engine {

class CanvasScaler final : public Behaviour<CanvasScaler, UIBehaviour> {
public:
    enum class ScaleMode : std::uint8_t { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode : std::uint8_t {
        MatchWidthOrHeight,  // between width (0) and height (1) by MatchWidthOrHeight, on a log scale
        Expand,              // the whole reference resolution stays visible (the smaller ratio)
        Shrink,              // the reference resolution fills the screen (the larger ratio)
    };

    ScaleMode UiScaleMode() const { return m_ScaleMode; }
    void SetUiScaleMode(ScaleMode mode) { Set(m_ScaleMode, mode); }
    float ScaleFactor() const { return m_ScaleFactor; }  // ConstantPixelSize only; default 1
    void SetScaleFactor(float scale) { Set(m_ScaleFactor, scale); }
    Vector2 ReferenceResolution() const { return m_ReferenceResolution; }  // default (800, 600)
    void SetReferenceResolution(Vector2 resolution) { Set(m_ReferenceResolution, resolution); }
    ScreenMatchMode GetScreenMatchMode() const { return m_MatchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) { Set(m_MatchMode, mode); }
    float MatchWidthOrHeight() const { return m_Match; }  // 0 = width, 1 = height; default 0
    void SetMatchWidthOrHeight(float match) { Set(m_Match, match); }
    float ReferencePixelsPerUnit() const { return m_ReferencePixelsPerUnit; }  // default 100
    void SetReferencePixelsPerUnit(float value) { Set(m_ReferencePixelsPerUnit, value); }

    // The canvas scale factor for a screen of this size in pixels (> 0).
    float ScaleFor(Vector2 screenSize) const;

protected:
    void OnEnable() override { RefreshCanvas(); }
    void OnDisable() override { RefreshCanvas(); }

private:
    template <class T> void Set(T& field, T value) {
        field = value;
        RefreshCanvas();
    }
    void RefreshCanvas();

    ScaleMode m_ScaleMode = ScaleMode::ConstantPixelSize;
    float m_ScaleFactor = 1.0f;
    Vector2 m_ReferenceResolution{800.0f, 600.0f};
    ScreenMatchMode m_MatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_Match = 0.0f;
    float m_ReferencePixelsPerUnit = 100.0f;
};

}  // namespace engine
