// Shared helpers of the framework core tests: a recording platform and a fixture that registers the
// components the core reaches through the registry.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKConfigComponent.h"
#include "framework/core/QKNotification.h"
#include "framework/platform/PlatformComponentBase.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/appfw/localization/LocalizationComponent.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/scene/Scene.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempFolder.h"

namespace qk::test {

// The shared recorder and folder, under the names the core tests use.
using support::LogLine;
using support::LogRecorder;
using support::TempFolder;

// A platform component that counts the crash reports it receives and reports like the real one.
class RecordingPlatform : public engine::Behaviour<RecordingPlatform, PlatformComponentBase> {
public:
    struct Report {
        std::string Name;
        std::string Reason;
        std::string Stack;
    };
    std::vector<Report> Reports;

    void RecordCustomException(std::string_view name, std::string_view reason, std::string_view stack) override {
        Reports.push_back({std::string(name), std::string(reason), std::string(stack)});
        PlatformComponentBase::RecordCustomException(name, reason, stack);
    }
};

// The registry filled with an event component, a localisation component, a configuration component and
// a platform component; the process state is reset afterwards, while they are still alive.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameEntryBase::Event = &m_Events;
        GameEntryBase::Localization = &m_Localization;
        GameEntryBase::QKConfig = &m_Config;
        GameEntryBase::Platform = &m_Platform;
    }
    void TearDown() override { GameEntryBase::ResetProcessState(); }

    // Sets one custom bool value on the configuration component (others keep theirs).
    void SetCustomBool(const std::string& key, bool value) {
        QKGroupDictionary custom = m_Config.CustomDic();
        QKGroup group;
        group.m_Name = key;
        group.m_Type = DataType::Bool;
        group.mBoolValue = value;
        custom.Set(key, group);
        m_Config.SetCustomDic(std::move(custom));
    }

    appfw::EventComponent m_Events;
    appfw::LocalizationComponent m_Localization{m_Events};
    engine::Scene m_Scene;
    QKConfigComponent& m_Config = m_Scene.CreateGameObject("Config").AddComponent<QKConfigComponent>();
    RecordingPlatform& m_Platform = m_Scene.CreateGameObject("Platform").AddComponent<RecordingPlatform>();
};

}  // namespace qk::test
