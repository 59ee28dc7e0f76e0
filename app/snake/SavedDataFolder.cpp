// The data folder's lock, the memory-only store of an unwritable folder and its on-screen notice.
#include "app/snake/SavedDataFolder.h"

#include <cstdio>

#include "runtime/engine/assets/templates/ComponentRegistry.h"
#include "runtime/engine/assets/templates/ObjectTemplate.h"
#include "runtime/engine/assets/templates/TemplateInstantiator.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/storage/KeyValueStore.h"
#include "runtime/engine/ui/UIRegistration.h"

namespace snake {
namespace {

// SQLite's name for a database that lives in memory only.
constexpr const char* kMemoryDatabase = ":memory:";

}  // namespace

// The lock's state decides how the run goes on: Held changes nothing here, InUse is left for the
// caller to ask about, and NotWritable alone moves the key/value store into memory.
SavedDataFolder::SavedDataFolder(const std::filesystem::path& folder) : m_Lock(folder) {
    if (m_Lock.GetState() != engine::DataFolderLock::State::NotWritable) return;
    engine::Log::Error("saved data: the data folder '" + folder.string() + "' can not be written (" + m_Lock.Reason() +
                       "); this run's progress will not be saved (--data-dir chooses another folder)");
    // Progress written to this store is gone when the process ends.
    engine::KeyValueStore::OpenMain(kMemoryDatabase);
}

void SavedDataFolder::ReportInUse() const {
    // FilePath names the lock file, so its parent is the folder to show.
    std::fprintf(stderr,
                 "snake: another copy of the game is running on the data folder '%s'; close it first, or give this "
                 "one another folder with --data-dir\n",
                 m_Lock.FilePath().parent_path().c_str());
}

void SavedDataFolder::ShowNotice(engine::Engine& engine) {
    // InUse also counts as not writable here, so the caller must have stopped before this point. A
    // notice still standing is not built twice.
    if (IsWritable() || m_Notice.IsValid()) return;
    const auto* notice = engine.Assets().LoadNow<engine::ObjectTemplate>(kNoticeTemplatePath);
    // A missing template costs only the notice: the run goes on, and a later call tries again.
    if (!notice) {
        engine::Log::Error("saved data: no notice template at '" + std::string(kNoticeTemplatePath) + "'");
        return;
    }
    // The registry lives only while the notice is built, and it knows UI components alone, so the
    // template should name no others.
    engine::ComponentRegistry registry;
    engine::RegisterUIComponents(registry, &engine.Assets().Atlases());
    m_Notice = &engine::InstantiateTemplate(*notice, registry, engine.Loop().ActiveScene());
}

}  // namespace snake
