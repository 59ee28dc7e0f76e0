// The real start-up scene run to its main procedure, with small form templates written for chosen rows
// of the UI form table, so that forms open, stack and close through the game's own UI component.
#pragma once

#include <map>
#include <string>

#include "framework/core/GameEntryBase.h"
#include "game/ui/UGuiForm.h"
#include "game/ui/UIExtension.h"
#include "runtime/appfw/ui/UIComponent.h"
#include "tests/game/startup/StartupTestWorld.h"

namespace qk::main::testing {

// A form template: its canvas at `order`, an inner canvas at order + 2, a sprite renderer at order + 5,
// the fading mask "BgMask" and a text marked with the dictionary key `key` under "Panel/Title"; the form
// logic is the component named `logic`. Extra components of the root (JSON objects, comma first) and
// extra children may be given.
inline std::string FormTemplate(int order, const std::string& key = "9990001", const std::string& logic = "UGuiForm",
                                const std::string& rootComponents = {}, const std::string& children = {}) {
    const std::string canvas = [](int sortingOrder) {
        return R"({"type": "Canvas", "fields": {"sortingOrder": )" + std::to_string(sortingOrder) + "}}";
    }(order);
    return R"({"name": "Form", "layer": "UI", "rectTransform": {},
  "components": [)" + canvas + R"(, {"type": ")" + logic + R"("})" + rootComponents + R"(],
  "children": [
    {"name": "BgMask", "rectTransform": {}, "components": [{"type": "Image", "fields": {"color": [0, 0, 0, 1]}}]},
    {"name": "Inner", "rectTransform": {}, "components": [{"type": "Canvas", "fields": {"sortingOrder": )" +
           std::to_string(order + 2) + R"(}}]},
    {"name": "Sprite", "components": [{"type": "SpriteRenderer", "fields": {"sortingOrder": )" +
           std::to_string(order + 5) + R"(}}]},
    {"name": "Panel", "rectTransform": {}, "children": [
      {"name": "Title", "active": false, "rectTransform": {}, "components": [{"type": "Text"},
        {"type": "UILocalization", "fields": {"m_Key": ")" + key + R"("}}]}]})" +
           children + "]}";
}

// The asset path of a row's template under the asset folder.
inline std::string FormFile(const std::string& module, const std::string& asset) {
    return "GameMain/QKResources/UI/" + module + "/Prefabs/" + asset + ".template";
}

class FormTestWorld {
public:
    // Template files (FormFile path -> content) added to the build's assets. Unless they bring their own,
    // the battle's loading screen is left out, so that the first start ends at the main procedure
    // instead of going on into the guided first battle.
    explicit FormTestWorld(const AssetOverlay::Files& files) : FormTestWorld(files, Saved{}) {}
    // Saved settings the run starts with (name -> text), as a restart finds them.
    struct Saved {
        std::map<std::string, std::string> Settings;
    };
    FormTestWorld(const AssetOverlay::Files& files, const Saved& saved)
        : m_Assets(WithoutFirstBattle(files)), m_World(m_Assets.Path(), saved.Settings) {
        m_World.RunToMain();
    }
    // The same with settings kept by the given helper (a store that outlives the world: a restart).
    FormTestWorld(const AssetOverlay::Files& files, std::unique_ptr<appfw::ISettingHelper> settings)
        : m_Assets(WithoutFirstBattle(files)), m_World(m_Assets.Path(), std::move(settings)) {
        m_World.RunToMain();
    }

    appfw::UIComponent* UI() const { return GameEntryBase::UI; }
    StartupTestWorld& World() { return m_World; }
    const test::LogRecorder& Log() const { return m_World.Log(); }

    // Runs frames until no form is loading and the queued events went out.
    void Settle() {
        m_World.RunUntil([this] { return UI()->GetAllLoadingUIFormSerialIds().empty(); });
        m_World.RunUntil([] { return true; });
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) m_World.RunUntil([] { return true; });
    }
    std::optional<int> Open(UIFormId id, std::any userData = {}) {
        const std::optional<int> serialId = UIExtension::OpenUIForm(UI(), id, std::move(userData));
        Settle();
        return serialId;
    }
    UGuiForm* Form(UIFormId id) const { return UIExtension::GetUIForm(UI(), id); }

private:
    static AssetOverlay::Files WithoutFirstBattle(AssetOverlay::Files files) {
        files.try_emplace(FormFile("Battle", "LoadingForm"), "");
        return files;
    }

    AssetOverlay m_Assets;
    StartupTestWorld m_World;
};

}  // namespace qk::main::testing
