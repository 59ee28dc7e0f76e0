// Lower rendering resolution for devices with little memory: the device is classed by its memory, the
// class picks a design size, the design size is fitted to the screen's aspect and applied when it is
// narrower than the screen; re-applied whenever the application comes back from the background.
#pragma once

#include <array>

#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/device/Screen.h"
#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/scene/Component.h"

namespace qk::main {

enum class RAMRunLevel { Default = 0, RAM5M = 1, RAM1G = 2, RAM2G = 3, RAM3G = 4 };

const char* RAMRunLevelName(RAMRunLevel level);

// The design size fitted to a screen: the design's short side kept, the other side stretched to the
// screen's aspect (floored). Empty (0 x 0) when the fitted width is not below the screen's, or when any
// size is not positive (nothing to lower, or nothing sane to divide by).
engine::Resolution FitDesignToScreen(int designWidth, int designHeight, int screenWidth, int screenHeight);

// A component of the start-up scene. Main thread only. Nothing happens until SetDesignContentScale is
// first called; the resolution is computed then, once, and the same resolution is applied again on
// every resume (the width's parity is changed once, when it is computed, never again).
class DynamicSetResolution : public engine::Behaviour<DynamicSetResolution> {
public:
    RAMRunLevel RAMLevel = RAMRunLevel::Default;  // kept for devices above 4096 MB
    std::array<engine::Vector2, 5> DesignList{};  // (width, height) by RAMRunLevel
    int DesignWidth = 0;
    int DesignHeight = 0;
    int ScaleWidth = 0;   // the resolution to apply; 0 until computed (or set in the scene)
    int ScaleHeight = 0;

    // Classes a device of this memory (MB) and takes its design size.
    void CheckRAMRunLevel(int memoryMegabytes);
    // The adjustment on the running engine's screen with the machine's memory.
    void SetDesignContentScale();
    // The adjustment on this screen with this memory. True when a resolution was applied.
    bool SetDesignContentScale(engine::Screen& screen, int memoryMegabytes);

    // A chosen resolution on the running engine's screen (the screens reach it through
    // ScreenResolution); false (logged) without an engine or when the screen refused it.
    static bool SetResolution(int width, int height, bool fullScreen);

    // "RAMLevel" (int), "DesignList" (five [w, h]), "ScaleWidth", "ScaleHeight".
    void ReadFields(engine::TemplateFields& fields);

protected:
    void OnApplicationPause(bool paused) override;

private:
    bool mDoDesignContentScale = false;  // the adjustment was asked for once
    bool m_ScaleComputed = false;        // ScaleWidth x ScaleHeight is final
};

}  // namespace qk::main
