// The UI demo that `snake --ui-demo` shows instead of the test scene: the demo layout template built
// into the active scene, its atlases loaded when its images ask for them, its list filled with rows
// and its controls wired (the buttons count, the slider shows its value).
#pragma once

#include <string>
#include <string_view>

#include "runtime/engine/assets/SpriteAtlasManager.h"
#include "runtime/engine/platform/Engine.h"
#include "runtime/engine/scene/Ref.h"

namespace snake {

class UiDemo {
public:
    static constexpr std::string_view kTemplatePath = "Assets/GameMain/QKResources/UI/Demo/UiDemo.template";
    // Rows cloned from the list's row template, labelled "Row 1" to "Row N" after the written rows.
    static constexpr int kGeneratedRows = 300;

    // Builds the demo at once. A missing or broken template is logged naming it, and the frames then
    // show nothing; the run goes on. The engine must outlive the demo.
    explicit UiDemo(engine::Engine& engine);
    ~UiDemo();
    UiDemo(const UiDemo&) = delete;
    UiDemo& operator=(const UiDemo&) = delete;

private:
    // The game's rule: atlas "Common" is "Assets/GameMain/QKResources/UI/Common/Atlas/Common.spriteatlas".
    void LoadRequestedAtlas(const std::string& atlasName, const engine::SpriteAtlasManager::AtlasCallback& handIn);
    void GenerateRows(engine::GameObject& root);
    void WireControls(engine::GameObject& root);

    engine::Engine& m_Engine;
    engine::SubscriptionToken m_AtlasToken = 0;
    engine::Ref<engine::GameObject> m_Root;
};

}  // namespace snake
