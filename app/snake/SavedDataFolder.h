// The run's hold on its data folder: one running copy per folder (the folder's lock), and a folder
// that can not be written said once in the log and shown on screen, while the run keeps its progress
// in memory only (so that no save fails, and none is repeated in the log, for the rest of the run).
#pragma once

#include <filesystem>
#include <memory>

#include "runtime/engine/platform/DataFolderLock.h"
#include "runtime/engine/platform/Engine.h"
#include "runtime/engine/scene/Ref.h"

namespace snake {

class SavedDataFolder {
public:
    static constexpr std::string_view kNoticeTemplatePath = "Assets/GameMain/QKResources/UI/Builtin/SavesOffNotice.template";

    // Takes the folder's lock. Before the engine exists: the key/value store is opened here.
    explicit SavedDataFolder(const std::filesystem::path& folder);

    // Another copy runs on the folder: the caller stops, after the message on stderr.
    bool InUseByOther() const { return m_Lock.GetState() == engine::DataFolderLock::State::InUse; }
    bool IsWritable() const { return m_Lock.GetState() == engine::DataFolderLock::State::Held; }
    // Prints why the run can not start.
    void ReportInUse() const;

    // With an unwritable folder, puts the notice over the scene; nothing otherwise.
    void ShowNotice(engine::Engine& engine);

private:
    engine::DataFolderLock m_Lock;
    engine::Ref<engine::GameObject> m_Notice;
};

}  // namespace snake
