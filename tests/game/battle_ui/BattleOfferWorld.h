// A real battle with the shipped HUD, offers and leave dialog, and plain stand-ins for the results
// screens, so that a test sees which results were asked for: the battle is started as the home screen
// starts one and held still (no snake moves) until a test lets it run.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/battle/FakeAIData.h"
#include "game/battle/FakeAIManager.h"
#include "game/battle/GameService.h"
#include "game/battle/PlayerEntity.h"
#include "game/battle_ui/BattleForm.h"
#include "game/progression/PropService.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "tests/game/battle_ui/BattleScreenWorld.h"

namespace qk::main::testing {

class BattleOfferWorld {
public:
    static constexpr int Coins = 11001;
    static constexpr int Tickets = 11004;

    BattleOfferWorld()
        : m_World(true, {{FormFile("Battle", "CountingForm"), FormTemplate(0)}, {FormFile("Battle", "CountingWinForm"), FormTemplate(0)}}) {}

    // The battle of that mode, playable, with the player's snake shown; then held still.
    void Start(GameMode mode) {
        ASSERT_TRUE(m_World.StartBattle(mode));
        m_World.RunUntil([this] { return m_World.FirstState(GameState::LoadFinish).has_value() && GameService::Instance().Player.IsValid(); });
        ASSERT_TRUE(GameService::Instance().Player.IsValid());
        GameService::Instance().CanMove = false;
    }

    BattleScreenWorld& Screens() { return m_World; }
    appfw::UIComponent* UI() const { return m_World.UI(); }
    bool Has(UIFormId id) const { return m_World.Has(id); }
    // The form is open or on its way (a template's first load takes a few frames).
    bool Asked(UIFormId id) const { return m_World.Has(id) || UIExtension::IsLoadingUIForm(UI(), id); }
    void Frames(int count) { m_World.Frames(count); }
    void Seconds(float seconds) { m_World.Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    void RunUntil(const std::function<bool()>& done) { m_World.RunUntil(done); }

    template <class T>
    T* Form(UIFormId id) const {
        return dynamic_cast<T*>(UIExtension::GetUIForm(UI(), id));
    }
    static engine::GameObject* Part(UGuiForm& form, const std::string& path) {
        engine::Transform* found = form.transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found ? &found->gameObject() : nullptr;
    }
    static void Press(UGuiForm* form, const std::string& path) {
        ASSERT_NE(form, nullptr) << path;
        engine::GameObject* part = Part(*form, path);
        ASSERT_NE(part, nullptr);
        part->GetComponent<engine::Button>()->Press();
    }
    static std::string TextOf(UGuiForm& form, const std::string& path) {
        engine::GameObject* part = Part(form, path);
        return part ? part->GetComponent<engine::Text>()->GetText() : std::string();
    }

    static std::shared_ptr<FakeAIData> PlayerEntry() { return FakeAIManager::Instance ? FakeAIManager::Instance->PlayerData() : nullptr; }
    static int Count(int goods) { return PropService::Instance().GetCount(goods); }
    static void SetCount(int goods, int count) { PropService::Instance().AddProp(goods, count - Count(goods)); }
    // How often the state was fired since the world began.
    int StateCount(GameState state) const {
        int n = 0;
        for (const auto& seen : m_World.States) n += seen.state == state ? 1 : 0;
        return n;
    }

private:
    BattleScreenWorld m_World;
};

}  // namespace qk::main::testing
