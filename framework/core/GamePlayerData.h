// The flush of the player's data when the game goes to the background: every registered data object
// saves, then the settings store is made durable.
#pragma once

#include <memory>
#include <vector>

#include "framework/core/Singleton.h"
#include "runtime/engine/scene/Component.h"

namespace qk {

// A data object with its own save step.
class IData {
public:
    virtual ~IData() = default;
    virtual void Save() = 0;
};

// The data objects that want a save hook, saved in list order. Main thread only. Owns them.
class DataManager : public Singleton<DataManager> {
public:
    std::vector<std::unique_ptr<IData>> datas;
};

// Put on a scene object that lives for the run. Going to the background runs SavePlayerData;
// coming back does nothing.
class GamePlayerData : public engine::Behaviour<GamePlayerData> {
public:
    // Save() on every data object of DataManager, in list order, then Save() on the registered
    // settings component, when there is one. False when there is none or its save failed.
    static bool SavePlayerData();

protected:
    void OnApplicationPause(bool paused) override;
};

}  // namespace qk
