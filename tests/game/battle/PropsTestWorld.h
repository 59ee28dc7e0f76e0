// What the pickup and spawn-marker tests and the pickup bench stand on: the framework's real entity component over the build's
// asset folder (the shipped templates, atlases and entity, power-up and food rows), fixed 1/60 s frames
// that tick entities, step sequences, trigger physics, tweens and queued events, and a main camera over
// the origin.
#pragma once

#include <any>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/AssetUtility.h"
#include "framework/core/GameEntryBase.h"
#include "framework/ui/UIUtils.h"
#include "game/battle/EntityShows.h"
#include "game/battle/PropsMgr.h"
#include "game/data/ConstantNotification.h"
#include "game/data/DataTableExtension.h"
#include "game/data/EntityExtension.h"
#include "game/data/tables/QKEntityInfo.h"
#include "game/data/tables/QKFoodInfo.h"
#include "game/data/tables/QKMapItemInfo.h"
#include "game/data/tables/QKPropInfo.h"
#include "framework/core/QKEventArgs.h"
#include "runtime/appfw/datatable/DataTableComponent.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/appfw/objectpool/ObjectPoolComponent.h"
#include "runtime/appfw/resource/ResourceComponent.h"
#include "runtime/engine/assets/AssetFolder.h"
#include "runtime/engine/assets/AssetSystem.h"
#include "runtime/engine/assets/templates/ComponentRegistry.h"
#include "runtime/engine/assets/templates/EngineComponents.h"
#include "runtime/engine/assets/templates/ObjectTemplate.h"
#include "runtime/engine/core/FrameLoop.h"
#include "runtime/engine/core/MainThreadQueue.h"
#include "runtime/engine/math/Random.h"
#include "runtime/engine/physics/Physics2D.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/render/NullRenderBackend.h"
#include "runtime/engine/render/RenderWorld.h"
#include "runtime/engine/render/SortingLayer.h"
#include "runtime/engine/time/Time.h"
#include "runtime/tween/TweenManager.h"
#include "tests/support/LogRecorder.h"

namespace qk::main::testing {

// The build's asset folder as ctest names it.
inline std::filesystem::path PropsAssetRoot() {
    const char* folder = std::getenv("SNAKE_ASSETS");
    return folder ? std::filesystem::path(folder) : std::filesystem::path();
}

// The asset path of an entity row's template, as the show helpers build it.
inline std::string EntityTemplate(int typeId) {
    const char* name = typeId == 7100   ? "Prop/Pickup"
                       : typeId == 7101 ? "Prop/DropRing"
                       : typeId == 7102 ? "Prop/BuffGlow"
                                        : "Effect/SpawnMarker";
    return AssetUtility::GetEntityAsset(name, false);
}

class PropsTestWorld {
public:
    static constexpr float kStep = 1.0f / 60.0f;
    static constexpr float kCameraHalfHeight = 450.0f;  // on the 1280 x 720 screen: x within 800, y within 450

    // `assets`: a build's asset folder. Problems() lists what could not be set up.
    explicit PropsTestWorld(const std::filesystem::path& assets = PropsAssetRoot()) : m_AssetRoot(assets) {
        engine::Time::Reset();
        engine::Time::SetFixedStep(kStep);
        engine::Random::InitState(7);
        engine::SortingLayer::SetLayers(std::vector<std::string>{"Default", "Food", "Prop"});
        engine::RegisterEngineComponents(m_Registry);
        GameEntryBase::Event = &m_Events;
        GameEntryBase::DataTable = &m_Tables;
        GameEntryBase::Resource = &m_Resources;
        LoadShippedRows<QKEntityInfo>("QK.Main.QKEntityInfo", "EntityInfo");
        LoadShippedRows<QKPropInfo>("QK.Main.QKPropInfo", "PropInfo");
        LoadShippedRows<QKFoodInfo>("QK.Main.QKFoodInfo", "FoodInfo");
        LoadShippedRows<QKMapItemInfo>("QK.Main.QKMapItemInfo", "MapItemInfo");
        for (const char* group : {"Map", "Prop", "Player", "UI", "Effect"})
            if (!m_Entities.AddEntityGroup(group, 60.0f, 16, 60.0f, 0)) m_Problems.push_back(group);
        GameEntryBase::Entity = &m_Entities;
        m_Tweens.AttachTo(m_Loop);
        m_Loop.Stage(engine::FrameStage::FrameworkUpdate).Subscribe([this] {
            m_Entities.Update(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
        });
        m_Loop.Stage(engine::FrameStage::Events).Subscribe([this] { m_Events.Update(); });
        m_Events.Subscribe(Constant::Notification::EventId_MiniMap,
                           [this](appfw::EventSender, const appfw::GameEventArgs& e) {
                               const auto& notice = static_cast<const QKEventArgs&>(e);
                               m_Marks.push_back(notice.EventType + " " +
                                                 std::to_string(std::any_cast<int>(notice.UserData)));
                           });
        // The view is measured on that screen, whatever size an earlier run of the process left.
        engine::RenderWorld::SetScreenSize({1280, 720});
        engine::GameObject& camera = m_Loop.ActiveScene().CreateGameObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.transform().SetPosition(engine::Vector3(0.0f, 0.0f, -10.0f));
        camera.AddComponent<engine::Camera>().SetOrthographicSize(kCameraHalfHeight);
    }
    ~PropsTestWorld() {
        m_Entities.Shutdown();
        GameEntryBase::ResetProcessState();
    }
    PropsTestWorld(const PropsTestWorld&) = delete;
    PropsTestWorld& operator=(const PropsTestWorld&) = delete;

    // Every entity template of the pickups is read now, so that shows complete inside the call.
    void PreloadTemplates() {
        for (const int typeId : {7100, 7101, 7102, 10001})
            m_Assets.LoadNow<engine::ObjectTemplate>(EntityTemplate(typeId));
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) m_Loop.Step(kStep);
    }
    // Frames until `seconds` of game time have passed (rounded to whole frames).
    void RunSeconds(float seconds) { Frames(static_cast<int>(seconds / kStep + 0.5f)); }

    // The mark notices pushed since the start, as "AddMark -12".
    const std::vector<std::string>& Marks() const { return m_Marks; }

    const std::vector<std::string>& Problems() const { return m_Problems; }

    // Declared in the order they must be made: engine, assets, framework components, entities.
    std::filesystem::path m_AssetRoot;
    std::vector<std::string> m_Problems;
    support::LogRecorder m_Log;
    engine::FrameLoop m_Loop;
    engine::Physics2D m_Physics{m_Loop};
    tween::TweenManager m_Tweens;
    engine::NullRenderBackend m_Renderer;
    engine::AssetSystem m_Assets{std::make_unique<engine::AssetFolder>(m_AssetRoot), &m_Renderer};
    appfw::ResourceComponent m_Resources{m_Assets};
    engine::ComponentRegistry m_Registry;
    appfw::EventComponent m_Events;
    appfw::ObjectPoolComponent m_ObjectPools;
    appfw::DataTableComponent m_Tables{m_Events};
    engine::GameObject& m_InstanceRoot = m_Loop.ActiveScene().CreateGameObject("Entity Instances");
    appfw::EntityComponent m_Entities{m_Events, m_ObjectPools, m_Resources, m_Registry, m_InstanceRoot.transform()};

    // The rows of the shipped text table, as the build copies it.
    template <class Row>
    void LoadShippedRows(std::string_view rowType, const std::string& table) {
        appfw::DataTable<Row>* rows = DataTableExtension::RegisterDataRowType(m_Tables, rowType)
                                          ? m_Tables.CreateDataTable<Row>()
                                          : nullptr;
        std::ifstream file(m_AssetRoot / "GameMain/QKResources/DataTables/Txt" / (table + ".txt"));
        if (!rows || !file) {
            m_Problems.push_back(table);
            return;
        }
        for (std::string line; std::getline(file, line);) {
            if (line.empty() || line.front() == '#') continue;
            auto row = std::make_unique<Row>();
            if (!row->ParseDataRow(line, nullptr) || !rows->AddDataRow(std::move(row))) m_Problems.push_back(line);
        }
    }

    std::vector<std::string> m_Marks;
};

}  // namespace qk::main::testing
