// Shared helpers of the framework core tests: a recorder of every engine log line, a temporary
// folder, and a fixture that registers the components the core reaches through the registry.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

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

namespace qk::test {

struct LogLine {
    engine::LogType Type;
    std::string Message;
    std::string Stack;
};

// Every line logged while it lives, with its level and stack; keeps stderr quiet meanwhile.
class LogRecorder {
public:
    LogRecorder() {
        engine::Log::SetConsoleLevel(engine::LogType::Assert);
        m_Token =
            engine::Log::Subscribe([this](std::string_view message, std::string_view stack, engine::LogType type) {
                m_Lines.push_back({type, std::string(message), std::string(stack)});
            });
    }
    ~LogRecorder() {
        engine::Log::Unsubscribe(m_Token);
        engine::Log::SetConsoleLevel(engine::LogType::Log);
    }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    const std::vector<LogLine>& Lines() const { return m_Lines; }
    int Count(engine::LogType type) const {
        return static_cast<int>(
            std::count_if(m_Lines.begin(), m_Lines.end(), [type](const LogLine& l) { return l.Type == type; }));
    }
    // Whether a line of that level contains the text.
    bool Has(engine::LogType type, std::string_view text) const {
        return std::any_of(m_Lines.begin(), m_Lines.end(), [&](const LogLine& l) {
            return l.Type == type && l.Message.find(text) != std::string::npos;
        });
    }
    void Clear() { m_Lines.clear(); }

private:
    int m_Token = 0;
    std::vector<LogLine> m_Lines;
};

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qk-core-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) m_Path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }
    // The names of the files in the folder, sorted.
    std::vector<std::string> FileNames() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_Path))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path m_Path;
};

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
// a platform component; emptied again afterwards.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameEntryBase::Init();
        GameEntryBase::Event = &m_Events;
        GameEntryBase::Localization = &m_Localization;
        GameEntryBase::QKConfig = &m_Config;
        GameEntryBase::Platform = &m_Platform;
    }
    void TearDown() override {
        QKNotification::Reset();
        GameEntryBase::Init();
        GameEntryBase::QKConfig.Reset();
    }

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
