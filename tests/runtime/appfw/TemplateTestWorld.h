// What the entity and UI component tests stand on: templates served from memory through a real asset
// system (loads complete when the test pumps its queue), a scene, a registry with an empty component,
// and the event, object-pool and resource components.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/appfw/event/EventComponent.h"
#include "runtime/appfw/objectpool/ObjectPoolComponent.h"
#include "runtime/appfw/resource/ResourceComponent.h"
#include "runtime/engine/assets/AssetSystem.h"
#include "runtime/engine/assets/templates/ComponentRegistry.h"
#include "runtime/engine/assets/templates/ObjectTemplate.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Scene.h"
#include "tests/runtime/appfw/LogCapture.h"
#include "tests/runtime/engine/assets/AssetTestSupport.h"

namespace appfw::testing {

// A component that templates name so that instantiation has something to attach.
class TemplateMarker : public engine::Behaviour<TemplateMarker> {};

class TemplateTestWorld {
public:
    TemplateTestWorld() {
        auto source = std::make_unique<engine::test::MemorySource>();
        m_Source = source.get();
        m_Assets = std::make_unique<engine::AssetSystem>(std::move(source), nullptr, m_Queue);
        m_Resources = std::make_unique<ResourceComponent>(*m_Assets, m_Queue);
        m_Registry.Register<TemplateMarker>("TemplateMarker");
    }

    // A template whose root carries the marker and `rootComponent` (when given), with one child "Socket".
    void AddTemplate(const std::string& path, const std::string& rootComponent = {}) {
        std::string components = R"({"type": "TemplateMarker"})";
        if (!rootComponent.empty()) components += R"(, {"type": ")" + rootComponent + R"("})";
        m_Source->Add(path,
                      R"({"name": "Root", "components": [)" + components + R"(], "children": [{"name": "Socket"}]})");
    }
    // Loads the template now, so that a show or open that follows needs no asynchronous load.
    void Preload(const std::string& path) { m_Assets->LoadNow<engine::ObjectTemplate>(path); }
    // Runs the main-thread queue until the asset system has nothing loading.
    bool PumpLoads() {
        return engine::test::PumpUntil(m_Queue, [this] { return m_Assets->LoadingCount() == 0; });
    }

    engine::MainThreadQueue m_Queue;
    engine::test::MemorySource* m_Source = nullptr;
    std::unique_ptr<engine::AssetSystem> m_Assets;
    std::unique_ptr<ResourceComponent> m_Resources;
    engine::ComponentRegistry m_Registry;
    engine::Scene m_Scene;
    EventComponent m_Events;
    ObjectPoolComponent m_ObjectPools;
    LogCapture m_Log;
};

}  // namespace appfw::testing
