// The real start-up scene run to its main procedure, as a player past the tutorial or on his first
// start, with a plain stand-in template for the battle HUD (or other stand-ins a test chooses), and the
// game-state events and notices a battle's screens produce, each with the game time it was dispatched at.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKNotification.h"
#include "game/battle/GameService.h"
#include "game/battle_ui/LoadingForm.h"
#include "game/data/ConstantNotification.h"
#include "game/data/events/GameStateChangeEventArgs.h"
#include "game/data/events/UpdateResourceEventArgs.h"
#include "game/ui/UIExtension.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/appfw/ui/OpenUIFormEvents.h"
#include "runtime/appfw/ui/UIComponent.h"
#include "runtime/engine/time/Time.h"
#include "tests/game/ui/FormTestWorld.h"

namespace qk::main::testing {

class BattleScreenWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // `files` replace shipped assets (by default the HUD's template by a plain stand-in). The home screen
    // is left out, so that the battles these worlds start are the only ones.
    explicit BattleScreenWorld(bool tutorialDone,
                               const AssetOverlay::Files& files = {{FormFile("Battle", "BattleForm"), FormTemplate(0)}})
        : m_Assets(WithoutHome(files)),
          m_World(m_Assets.Path(), tutorialDone ? std::map<std::string, std::string>{{"UsetData", R"({"isNoviceGuide": true})"}}
                                                : std::map<std::string, std::string>{}) {
        m_World.RunToMain();
        appfw::EventComponent& events = *GameEntryBase::Event;
        m_StateToken = events.Subscribe(GameStateChangeEventArgs::EventId, [this](appfw::EventSender, const appfw::GameEventArgs& e) {
            States.push_back(StateSeen{static_cast<const GameStateChangeEventArgs&>(e).gameState, engine::Time::GetTime()});
        });
        m_ResourceToken = events.Subscribe(UpdateResourceEventArgs::EventId, [this](appfw::EventSender sender, const appfw::GameEventArgs& e) {
            if (sender != this && static_cast<const UpdateResourceEventArgs&>(e).EventType == UpdateResourceEventType::CloseLoading)
                CloseLoadingAt = engine::Time::GetTime();
        });
        m_OpenToken = events.Subscribe(appfw::OpenUIFormSuccessEventArgs::EventId, [this](appfw::EventSender, const appfw::GameEventArgs& e) {
            if (dynamic_cast<const LoadingForm*>(static_cast<const appfw::OpenUIFormSuccessEventArgs&>(e).UIForm.Get()))
                LoadingFormOpenedAt = engine::Time::GetTime();
        });
        s_Invincible = std::nullopt;
        QKNotification::AddNotification(Constant::Notification::EventId_Battle, &OnBattleNotice);
        Frames(2);
    }
    ~BattleScreenWorld() {
        QKNotification::RemoveNotification(Constant::Notification::EventId_Battle, &OnBattleNotice);
        if (GameEntryBase::Event) {
            GameEntryBase::Event->Unsubscribe(GameStateChangeEventArgs::EventId, m_StateToken);
            GameEntryBase::Event->Unsubscribe(UpdateResourceEventArgs::EventId, m_ResourceToken);
            GameEntryBase::Event->Unsubscribe(appfw::OpenUIFormSuccessEventArgs::EventId, m_OpenToken);
        }
    }

    appfw::UIComponent* UI() const { return GameEntryBase::UI; }
    StartupTestWorld& World() { return m_World; }
    const test::LogRecorder& Log() const { return m_World.Log(); }
    bool Has(UIFormId id) const { return UIExtension::HasUIForm(UI(), id); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) m_World.RunUntil([] { return true; });
    }
    // Runs frames until the condition holds after one (or the world's time limit).
    void RunUntil(const std::function<bool()>& done) { m_World.RunUntil(done); }

    // What the home screen does: the start-up loading layer let go, the mode stored, the loading screen
    // opened, StartGame fired. Returns the game time of the frame in which the loading screen opened
    // (none when it did not).
    std::optional<float> StartBattle(GameMode mode) {
        GameEntryBase::Event->Fire(this, UpdateResourceEventArgs::Create(UpdateResourceEventType::CloseLoading));
        GameService::Instance().SetCurrentMode(mode);
        LoadingFormOpenedAt.reset();
        if (!UIExtension::OpenUIForm(UI(), UIFormId::LoadingForm, {})) return std::nullopt;
        GameEntryBase::Event->Fire(nullptr, GameStateChangeEventArgs::Create(GameState::StartGame));
        return WaitForLoadingForm();
    }
    // The game time of the frame in which the loading screen last opened (waiting for it when it has
    // not yet).
    std::optional<float> WaitForLoadingForm() {
        if (!LoadingFormOpenedAt) RunUntil([this] { return LoadingFormOpenedAt.has_value(); });
        return LoadingFormOpenedAt;
    }
    // The game time at which the state was dispatched first, none when it was not.
    std::optional<float> FirstState(GameState state) const {
        for (const auto& [seen, at] : States)
            if (seen == state) return at;
        return std::nullopt;
    }

    struct StateSeen {
        GameState state;
        float at;
    };
    std::vector<StateSeen> States;
    std::optional<float> CloseLoadingAt;
    std::optional<float> LoadingFormOpenedAt;
    // The prop id of the last "EatInvincibleProp" notice.
    static inline std::optional<int> s_Invincible;

private:
    static AssetOverlay::Files WithoutHome(AssetOverlay::Files files) {
        files.try_emplace(FormFile("Home", "HomeForm"), "");
        return files;
    }
    static void OnBattleNotice(appfw::EventSender, const QKEventArgs& e) {
        if (e.EventType != Constant::Notification::EatInvincibleProp) return;
        if (const int* prop = std::any_cast<int>(&e.UserData)) s_Invincible = *prop;
    }

    AssetOverlay m_Assets;
    StartupTestWorld m_World;
    appfw::EventToken m_StateToken = 0;
    appfw::EventToken m_ResourceToken = 0;
    appfw::EventToken m_OpenToken = 0;
};

}  // namespace qk::main::testing
