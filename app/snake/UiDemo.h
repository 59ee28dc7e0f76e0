// The UI demo that `snake --ui-demo` shows instead of the test scene: the demo layout template built
// into the active scene, its atlases loaded when its images ask for them, its virtualised list of
// 1,000 entries (each cell an atlas icon and its index), its controls wired (the buttons count,
// the slider shows its value) and a line of large numbers in their display form.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/engine/assets/SpriteAtlasManager.h"
#include "runtime/engine/platform/Engine.h"
#include "runtime/engine/scene/Object.h"
#include "runtime/engine/scene/Ref.h"

namespace appfw {
class ResourceComponent;
}
namespace qk {
class ScrollList;
}
namespace qk::main {
class ItemRender;
}

namespace snake {

class UiDemo {
public:
    static constexpr std::string_view kTemplatePath = "Assets/GameMain/QKResources/UI/Demo/UiDemo.template";
    static constexpr int kEntries = 1000;

    // Builds the demo at once; the list starts with entry `firstEntry` at its top (clamped to the
    // list's range). A missing or broken template is logged naming it, and the frames then show
    // nothing; the run goes on. The engine must outlive the demo.
    explicit UiDemo(engine::Engine& engine, int firstEntry = 0);
    ~UiDemo();
    UiDemo(const UiDemo&) = delete;
    UiDemo& operator=(const UiDemo&) = delete;

private:
    // The game's rule: atlas "Common" is "Assets/GameMain/QKResources/UI/Common/Atlas/Common.spriteatlas".
    void LoadRequestedAtlas(const std::string& atlasName, const engine::SpriteAtlasManager::AtlasCallback& handIn);
    void FillList(engine::GameObject& root, int firstEntry);
    void WireControls(engine::GameObject& root);

    engine::Engine& m_Engine;
    engine::SubscriptionToken m_AtlasToken = 0;
    engine::Ref<engine::GameObject> m_Root;
    // The icons' loads go through a resource component of the demo's own when no game registered one.
    std::unique_ptr<appfw::ResourceComponent> m_Resource;
    // One view per cell object of the list, by the cell transform's id, made when it is first rendered.
    std::map<engine::ObjectId, std::unique_ptr<qk::main::ItemRender>> m_Entries;
    engine::Ref<qk::ScrollList> m_List;
};

}  // namespace snake
