// A battle world for snake tests: the shipped snake template and segment pool built from the build's
// asset folder, the registered timer scheduler, events, object pools, settings in memory and a power-up
// table, a fixed 1/60 s step, and helpers that show a snake and run its frames.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "framework/core/GameEntryBase.h"
#include "game/battle/FakeAIData.h"
#include "game/battle/GameService.h"
#include "game/battle/PoolComponent.h"
#include "game/battle/SnakeServices.h"
#include "game/data/DataTableExtension.h"
#include "game/data/entities/SnakeEntityData.h"
#include "game/data/tables/QKPropInfo.h"
#include "game/startup/GameStartup.h"
#include "runtime/appfw/datatable/DataTableComponent.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/appfw/objectpool/ObjectPoolComponent.h"
#include "runtime/appfw/reference/ReferencePool.h"
#include "runtime/appfw/setting/MemorySettingHelper.h"
#include "runtime/appfw/setting/SettingComponent.h"
#include "runtime/engine/assets/AssetFolder.h"
#include "runtime/engine/assets/AssetSystem.h"
#include "runtime/engine/assets/templates/ObjectTemplate.h"
#include "runtime/engine/assets/templates/TemplateInstantiator.h"
#include "runtime/engine/core/FrameLoop.h"
#include "runtime/engine/physics/Physics2D.h"
#include "runtime/engine/render/NullRenderBackend.h"
#include "runtime/engine/scene/Scene.h"
#include "runtime/engine/time/Time.h"
#include "runtime/timer/TimerScheduler.h"
#include "runtime/tween/TweenManager.h"

namespace qk::main::testing {

inline constexpr const char* SnakeTemplatePath = "Assets/GameMain/QKResources/Entity/Snake/Snake.template";
inline constexpr const char* StartupScenePath = "Assets/GameMain/QKResources/Scenes/GameMain.template";

inline const engine::TemplateNode* TemplateChild(const engine::TemplateNode& node, const std::string& name) {
    for (const engine::TemplateNode& child : node.children)
        if (child.name == name) return &child;
    return nullptr;
}

// The start-up scene's "Customs/Pool" alone, at the same path below a root of its own, instantiated into
// `scene`; the template it was made from (keep it while the pool lives), or null when the scene or the
// node is missing.
inline std::unique_ptr<engine::ObjectTemplate> InstantiateSegmentPool(engine::AssetSystem& assets,
                                                                      const engine::ComponentRegistry& registry,
                                                                      engine::Scene& scene) {
    const auto* startup = assets.LoadNow<engine::ObjectTemplate>(StartupScenePath);
    const engine::TemplateNode* customs = startup ? TemplateChild(startup->Root(), "Customs") : nullptr;
    const engine::TemplateNode* pool = customs ? TemplateChild(*customs, "Pool") : nullptr;
    if (!pool) return nullptr;
    engine::TemplateNode root;
    root.name = "Root";
    engine::TemplateNode& customsCopy = root.children.emplace_back();
    customsCopy.name = "Customs";
    customsCopy.children.push_back(*pool);
    auto poolTemplate = std::make_unique<engine::ObjectTemplate>("pool", std::move(root));
    engine::InstantiateTemplate(*poolTemplate, registry, scene);
    return poolTemplate;
}

class SnakeWorld : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override {
        engine::Time::SetFixedStep(kStep);
        GameEntryBase::Timer = &m_Timer;
        GameEntryBase::Event = &m_Events;
        GameEntryBase::ObjectPool = &m_Pools;
        GameEntryBase::DataTable = &m_Tables;
        GameEntryBase::Setting = &m_Settings;  // the snakes dress from the wardrobe's record
        GameService::Instance().SetCurrentMode(GameMode::Endless);
        GameService::Instance().CanMove = true;
        GameService::Instance().IsInGame = true;

        const char* folder = std::getenv("SNAKE_ASSETS");
        ASSERT_NE(folder, nullptr) << "ctest sets SNAKE_ASSETS to the build's asset folder";
        m_Assets = std::make_unique<engine::AssetSystem>(std::make_unique<engine::AssetFolder>(folder), &m_Renderer);
        GameStartup::RegisterComponents(m_Registry, *m_Assets);
        ASSERT_TRUE(DataTableExtension::RegisterDataRowType(m_Tables, "QK.Main.QKPropInfo"));
        m_Props = m_Tables.CreateDataTable<QKPropInfo>();
        // Speed, vision, score x5, magnet, invincible, turn, coin: 8 s or 10 s, 20 points each.
        for (const char* line : {"\t1\tSpeed\tSpeed\ta\ti\t8.0\t20\t0", "\t2\tVision\tVision\ta\ti\t10.0\t20\t0",
                                 "\t3\tx5\tx5\ta\ti\t8.0\t20\t0", "\t4\tMagnet\tMagnet\ta\ti\t10.0\t20\t0",
                                 "\t5\tInvincible\tInvincible\ta\ti\t0\t0\t0", "\t6\tTurn\tTurn\ta\ti\t8.0\t20\t0",
                                 "\t7\tCoin\tCoin\ta\ti\t0\t10\t0"}) {
            auto row = std::make_unique<QKPropInfo>();
            ASSERT_TRUE(row->ParseDataRow(line, nullptr)) << line;
            ASSERT_TRUE(m_Props->AddDataRow(std::move(row)));
        }
        BuildPool();
    }
    void TearDown() override {
        // The snakes are shown by hand, without the entity component that would give their payloads back.
        for (SnakeEntityDataNew* payload : m_Payloads)
            if (appfw::ReferencePool::IsInUse(payload)) appfw::ReferencePool::Release(payload);
        m_Payloads.clear();
        m_Pools.Shutdown();
        GameEntryBase::ResetProcessState();
    }

    void BuildPool() {
        m_PoolTemplate = InstantiateSegmentPool(*m_Assets, m_Registry, m_Scene);
        ASSERT_NE(m_PoolTemplate, nullptr);
        m_Scene.RunUpdate();  // the pool component starts and makes "SnakeBodyPool"
        ASSERT_TRUE(PoolComponent::Instance.IsValid());
    }

    engine::GameObject& InstantiateSnake() {
        const auto* snake = m_Assets->LoadNow<engine::ObjectTemplate>(SnakeTemplatePath);
        EXPECT_NE(snake, nullptr);
        return engine::InstantiateTemplate(*snake, m_Registry, m_Scene);
    }

    // A snake of logic T, initialised and shown with a roster entry of that score.
    template <class T>
    T& ShowSnake(int entityId, int rosterScore = 0) {
        T& snake = InstantiateSnake().AddComponent<T>();
        auto roster = std::make_shared<FakeAIData>();
        roster->Score = rosterScore;
        snake.OnInit(nullptr);
        Show(snake, entityId, roster);
        return snake;
    }
    template <class T>
    void Show(T& snake, int entityId, std::shared_ptr<FakeAIData> roster) {
        m_Payloads.push_back(SnakeEntityDataNew::Create(entityId, 3001, std::move(roster)));
        snake.OnShow(m_Payloads.back());
    }

    // One fixed frame: the clock, the snake's update, then the battle timers and the tweens (reaction pops).
    template <class T>
    void RunFrames(T& snake, int frames, float step = kStep) {
        for (int i = 0; i < frames; ++i) {
            engine::Time::SetFixedStep(step);
            engine::Time::BeginFrame(step);
            snake.OnUpdate(step, step);
            m_Timer.Tick(step, step);
            m_Tweens.Tick(step, step);
        }
    }
    void RunTimers(float seconds) {
        m_Timer.Tick(seconds, seconds);
        m_Tweens.Tick(seconds, seconds);
    }

    int IdleSegments() const {
        const auto* pool = PoolComponent::Instance->SnakeBodyPool();
        return pool ? pool->CanReleaseCount() : 0;
    }

    tween::TweenManager m_Tweens;  // first: the snakes' tweens may outlive them by a tick, never the manager
    timer::TimerScheduler m_Timer;
    appfw::EventComponent m_Events;
    appfw::ObjectPoolComponent m_Pools;
    appfw::DataTableComponent m_Tables{m_Events};
    appfw::SettingComponent m_Settings{std::make_unique<appfw::MemorySettingHelper>()};
    appfw::DataTable<QKPropInfo>* m_Props = nullptr;
    engine::NullRenderBackend m_Renderer;
    std::unique_ptr<engine::AssetSystem> m_Assets;
    engine::ComponentRegistry m_Registry;
    std::unique_ptr<engine::ObjectTemplate> m_PoolTemplate;
    engine::FrameLoop m_Loop;
    engine::Physics2D m_Physics{m_Loop};
    engine::Scene& m_Scene = m_Loop.ActiveScene();
    std::vector<SnakeEntityDataNew*> m_Payloads;
};

}  // namespace qk::main::testing
