// Writing the player record back to the settings store under its key; it reaches the disk with the
// store's next flush.
#include "game/progression/PlayerService.h"

#include "framework/core/GameEntryBase.h"
#include "game/data/ConstantDataKey.h"
#include "game/data/SavedRecordStore.h"
#include "runtime/engine/core/Log.h"

namespace qk::main {

void PlayerService::SaveUserData() {
    if (!GameEntryBase::Setting) {
        engine::Log::Error("PlayerService.SaveUserData: no settings component; the player record is not saved.");
        return;
    }
    SavedRecordStore::Save(*GameEntryBase::Setting, Constant::DataKey::UsetData, userData);
}

}  // namespace qk::main
