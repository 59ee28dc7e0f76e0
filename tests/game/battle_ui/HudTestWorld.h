// The real start-up scene with the shipped HUD templates, plus stand-in templates for the offer and
// results forms the HUD's clocks open, so that a battle's HUD can be opened per mode and run by frames.
#pragma once

#include <string>

#include "game/battle/GameService.h"
#include "game/battle_ui/BattleForm.h"
#include "game/progression/PlayerService.h"
#include "runtime/engine/assets/AssetSystem.h"
#include "runtime/engine/assets/templates/ObjectTemplate.h"
#include "runtime/engine/assets/templates/TemplateSprites.h"
#include "runtime/engine/ui/Text.h"
#include "tests/game/ui/FormTestWorld.h"

namespace qk::main::testing {

class HudTestWorld {
public:
    HudTestWorld()
        : m_Forms({{FormFile("Battle", "TimeUpForm"), FormTemplate(0)},
                   {FormFile("Battle", "CountingForm"), FormTemplate(0)},
                   {FormFile("Battle", "CountingWinForm"), FormTemplate(0)},
                   {FormFile("Battle", "RebornForm"), FormTemplate(0)}}) {}

    // The mode is chosen, then the HUD opens as the loading screen opens it.
    BattleForm* Open(GameMode mode) {
        GameService::Instance().SetCurrentMode(mode);
        m_Forms.Open(UIFormId::BattleForm);
        return Hud();
    }
    BattleForm* Hud() const { return dynamic_cast<BattleForm*>(m_Forms.Form(UIFormId::BattleForm)); }
    // The battle is playable: the snakes may move and the player's snake is alive.
    static void Play() {
        GameService& game = GameService::Instance();
        game.CanMove = true;
        game.IsPlayerDead = false;
    }
    // The tutorial done and the interface switch on.
    static void PastTutorial() {
        PlayerService& player = PlayerService::Instance();
        player.userData.isNoviceGuide = true;
        player.settingData.EnableInterface = true;
    }
    void Seconds(float seconds) { m_Forms.Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    void Frames(int count) { m_Forms.Frames(count); }
    bool IsOpen(UIFormId id) const { return UIExtension::HasUIForm(m_Forms.UI(), id); }

    // The part at "Contain/<path>".
    engine::GameObject& Part(const std::string& path) const {
        engine::Transform* found = Hud()->transform().Find("Contain/" + path);
        EXPECT_NE(found, nullptr) << path;
        return found->gameObject();
    }
    const std::string& TextOf(const std::string& path) const {
        return Part(path).GetComponent<engine::Text>()->GetText();
    }
    bool Shown(const std::string& path) const { return Part(path).ActiveSelf(); }

    // Loads a template and its sprites now, so that what shows it opens in the same frame: a load on
    // the asset worker would let fixed-step frames, and game seconds, pass meanwhile.
    static void Preload(const std::string& path) {
        engine::AssetSystem* assets = engine::AssetSystem::Current();
        if (const auto* loaded = assets->LoadNow<engine::ObjectTemplate>(path)) engine::LoadTemplateSpritesNow(*loaded, *assets);
    }

    FormTestWorld& Forms() { return m_Forms; }

private:
    FormTestWorld m_Forms;
};

}  // namespace qk::main::testing
