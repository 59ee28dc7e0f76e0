// A battle world for death tests: the pickup world's real entity component and fixed frames, plus the
// game's components, the shipped snake and effect templates, the segment pool and the battle timers
// ticking in the frame, so that a death runs its whole course: blink, coin, food samples, hides.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>

#include "framework/core/AssetUtility.h"
#include "framework/core/EntityExtensionBase.h"
#include "framework/core/GameEntryBase.h"
#include "game/battle/AIEntity.h"
#include "game/battle/EntityShows.h"
#include "game/battle/FakeAIData.h"
#include "game/battle/GameService.h"
#include "game/battle/PlayerEntity.h"
#include "game/battle/PoolComponent.h"
#include "game/battle/SnakeServices.h"
#include "game/data/entities/SnakeEntityData.h"
#include "game/data/ProjectLayers.h"
#include "game/startup/GameStartup.h"
#include "runtime/timer/TimerScheduler.h"
#include "tests/game/battle/PropsTestWorld.h"
#include "tests/game/battle/SnakeTestWorld.h"

namespace qk::main::testing {

class DeathWorld : public ::testing::Test, protected PropsTestWorld {
protected:
    static constexpr int PlayerEntityId = -1;

    void SetUp() override {
        ASSERT_TRUE(Problems().empty()) << Problems().front();
        GameStartup::RegisterComponents(m_Registry, m_Assets);
        ProjectLayers::NameLayers();
        GameEntryBase::Timer = &m_Timer;
        GameEntryBase::ObjectPool = &m_ObjectPools;
        m_Loop.Stage(engine::FrameStage::Timers).Subscribe([this] {
            m_Timer.Tick(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
        });
        GameService::Instance().SetCurrentMode(GameMode::Endless);
        GameService::Instance().CanMove = true;
        GameService::Instance().IsInGame = true;
        PreloadTemplates();
        for (const char* entity : {"Snake/Snake", "Effect/SnakeDeath", "Effect/ScoreNumber"})
            m_Assets.LoadNow<engine::ObjectTemplate>(AssetUtility::GetEntityAsset(entity, false));
        m_PoolTemplate = InstantiateSegmentPool(m_Assets, m_Registry, m_Loop.ActiveScene());
        ASSERT_NE(m_PoolTemplate, nullptr);
        Frames(1);  // the pool component starts and makes "SnakeBodyPool"
        // As the main procedure does: the first serial id is the player's snake's.
        EntityExtensionBase::GenerateSerialId(&m_Entities);
        ASSERT_TRUE(PoolComponent::Instance.IsValid());
    }
    void TearDown() override {
        // While the timers and the pool are alive: the snakes give their segments and timers back.
        m_Entities.Shutdown();
        m_ObjectPools.Shutdown();
    }

    // A snake of logic T shown through the entity component (complete within the call), its roster entry
    // on team `team` with that score, at `position`: the player's snake under the player's id, others under new serial ids.
    template <class T>
    T* ShowSnake(int score, int team, engine::Vector3 position = {}) {
        const int entityId = std::is_same_v<T, PlayerEntity> ? PlayerEntityId : EntityExtensionBase::GenerateSerialId(&m_Entities);
        auto roster = std::make_shared<FakeAIData>();
        roster->ID = entityId;
        roster->Score = score;
        roster->TeamType = team;
        SnakeEntityDataNew* data = SnakeEntityDataNew::Create(entityId, 3001, roster);
        data->SetPosition(position);
        const int shown = std::is_same_v<T, PlayerEntity> ? EntityExtension::ShowPlayerEntity(m_Entities, data)
                                                          : EntityExtension::ShowAIEntity(m_Entities, data);
        return shown ? dynamic_cast<T*>(m_Entities.GetEntity(entityId)) : nullptr;
    }

    // Runs frames until `seconds` have passed since the last MarkTime.
    void MarkTime() { m_Mark = engine::Time::GetTime(); }
    void RunTo(float seconds) {
        while (engine::Time::GetTime() - m_Mark < seconds - kStep * 0.5f) Frames(1);
    }

    // Shown entities of an entity table row, by the asset the show helpers name.
    int Shown(const char* entity) const {
        return static_cast<int>(m_Entities.GetEntities(AssetUtility::GetEntityAsset(entity, false)).size());
    }

    timer::TimerScheduler m_Timer;
    float m_Mark = 0.0f;
    std::unique_ptr<engine::ObjectTemplate> m_PoolTemplate;
};

}  // namespace qk::main::testing
