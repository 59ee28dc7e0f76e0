// Memory classes, the design fit and the resolution request.
#include "game/startup/DynamicSetResolution.h"

#include <cmath>
#include <string>

#include "framework/core/QKDebug.h"
#include "runtime/engine/device/SystemInfo.h"
#include "runtime/engine/platform/Engine.h"

namespace qk::main {

// Classes a device by its memory, takes the design size stored for that class, fits it to the
// screen's aspect and asks the screen for the result. The memory-based call does the work and the
// parameterless one feeds it from the running engine. The scale is settled on the first call and
// kept in ScaleWidth and ScaleHeight, so later calls, including those made on resume, only apply
// it again. Fields must be read before that first call to have any effect on the scale.
const char* RAMRunLevelName(RAMRunLevel level) {
    switch (level) {
        case RAMRunLevel::Default: return "Default";
        case RAMRunLevel::RAM5M: return "RAM5M";
        case RAMRunLevel::RAM1G: return "RAM1G";
        case RAMRunLevel::RAM2G: return "RAM2G";
        case RAMRunLevel::RAM3G: return "RAM3G";
    }
    return "Default";
}

engine::Resolution FitDesignToScreen(int designWidth, int designHeight, int screenWidth, int screenHeight) {
    if (designWidth <= 0 || designHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) return {};
    const double screenAspect = static_cast<double>(screenWidth) / screenHeight;
    const double designAspect = static_cast<double>(designWidth) / designHeight;
    int width = designWidth;
    int height = designHeight;
    // At most one side grows, so the design area stays fully covered. A 1280x720 design on a
    // 2160x1080 screen (aspect 2.0) becomes 1440x720; on a 1600x1280 screen (aspect 1.25) it
    // becomes 1280x1024.
    if (designAspect < screenAspect) width = static_cast<int>(std::floor(screenAspect * designHeight));
    if (designAspect > screenAspect) height = static_cast<int>(std::floor(designWidth / screenAspect));
    if (width >= screenWidth) return {};
    return {width, height, true};
}

void DynamicSetResolution::CheckRAMRunLevel(int memoryMegabytes) {
    // Upper bounds are inclusive: 1024 gives RAM5M and 1025 gives RAM1G. Above 4096 no branch
    // runs, so the level read from the scene picks the design size.
    if (memoryMegabytes <= 1024) RAMLevel = RAMRunLevel::RAM5M;
    else if (memoryMegabytes <= 2048) RAMLevel = RAMRunLevel::RAM1G;
    else if (memoryMegabytes <= 3072) RAMLevel = RAMRunLevel::RAM2G;
    else if (memoryMegabytes <= 4096) RAMLevel = RAMRunLevel::RAM3G;
    const engine::Vector2 design = DesignList[static_cast<std::size_t>(RAMLevel)];
    DesignWidth = static_cast<int>(design.x);
    DesignHeight = static_cast<int>(design.y);
    QKDebug::Log(">>> RAM Level " + std::to_string(memoryMegabytes) + " / " + RAMRunLevelName(RAMLevel));
    QKDebug::Log(">>> DesignWidth " + std::to_string(DesignWidth) + " DesignHeight " + std::to_string(DesignHeight));
}

void DynamicSetResolution::SetDesignContentScale() {
    engine::Engine* running = engine::Engine::Current();
    if (!running) {
        QKDebug::Error("DynamicSetResolution: no engine is running; the resolution is left as it is.");
        return;
    }
    SetDesignContentScale(running->GetScreen(), engine::SystemInfo::SystemMemorySize());
}

bool DynamicSetResolution::SetResolution(int width, int height, bool fullScreen) {
    engine::Engine* running = engine::Engine::Current();
    if (!running) {
        QKDebug::Error("DynamicSetResolution: no engine is running; the resolution is left as it is.");
        return false;
    }
    return running->GetScreen().SetResolution(width, height, fullScreen);
}

bool DynamicSetResolution::SetDesignContentScale(engine::Screen& screen, int memoryMegabytes) {
    // Set before the outcome is known, so a refused resolution is tried again on the next resume.
    mDoDesignContentScale = true;
    CheckRAMRunLevel(memoryMegabytes);
    const engine::Resolution current = screen.CurrentResolution();
    // An empty fit is final too: later calls then return false without fitting again.
    if (!m_ScaleComputed) {
        m_ScaleComputed = true;
        if (ScaleWidth == 0 && ScaleHeight == 0) {
            const engine::Resolution fitted = FitDesignToScreen(DesignWidth, DesignHeight, current.Width, current.Height);
            ScaleWidth = fitted.Width;
            ScaleHeight = fitted.Height;
        }
        // An even width goes up by one and an odd one down, 1440 to 1441 or 1441 to 1440. Running
        // this twice would undo it, hence the guard. Sizes set in the scene skip the fit but still
        // pass through here.
        if (ScaleWidth > 0 && ScaleHeight > 0) ScaleWidth += ScaleWidth % 2 == 0 ? 1 : -1;
    }
    if (ScaleWidth <= 0 || ScaleHeight <= 0) return false;
    QKDebug::Log("强制降低分辨率 目标分辨率为：" + std::to_string(ScaleWidth) + " " + std::to_string(ScaleHeight) +
                 "  当前分辨率：" + std::to_string(current.Width) + " " + std::to_string(current.Height));
    return screen.SetResolution(ScaleWidth, ScaleHeight, true);
}

void DynamicSetResolution::ReadFields(engine::TemplateFields& fields) {
    int level = static_cast<int>(RAMLevel);
    fields.Read("RAMLevel", level);
    // RAMLevel indexes DesignList unchecked, so a number outside the enum is dropped and the
    // former level stays.
    if (level >= 0 && level <= static_cast<int>(RAMRunLevel::RAM3G)) RAMLevel = static_cast<RAMRunLevel>(level);
    std::vector<engine::Vector2> designs;
    if (fields.Read("DesignList", designs))
        for (std::size_t i = 0; i < designs.size() && i < DesignList.size(); ++i) DesignList[i] = designs[i];
    fields.Read("ScaleWidth", ScaleWidth);
    fields.Read("ScaleHeight", ScaleHeight);
}

void DynamicSetResolution::OnApplicationPause(bool paused) {
    if (!paused && mDoDesignContentScale) SetDesignContentScale();
}

}  // namespace qk::main
