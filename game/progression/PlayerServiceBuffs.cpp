// The power-up upgrade levels of the player service: raising a level (counted, saved and shown in a
// tip) and the extra seconds a level gives when the player's snake picks the power-up up.
#include <algorithm>
#include <array>

#include "game/data/tables/QKCultivateInfo.h"
#include "game/progression/PlayerService.h"
#include "game/data/GameTables.h"
#include "game/progression/PlayerServiceSupport.h"
#include "game/progression/QKPlayerDataManager.h"
#include "game/ui/UIManager.h"
#include "runtime/appfw/localization/LocalizationComponent.h"
#include "runtime/engine/core/Log.h"

namespace qk::main {
namespace {

constexpr int kUpgradeStatistic = 7;
constexpr int kTipExtraSeconds = 20;  // the tip shows the level's extra seconds plus this
constexpr float kTipSeconds = 2.0f;

struct BuffName {
    int PropId;
    std::string_view TextKey;
};
constexpr std::array<BuffName, 5> kBuffNames{{{1, "3102"}, {2, "3105"}, {3, "3104"}, {4, "3103"}, {6, "3101"}}};

std::string BuffDisplayName(int id) {
    for (const BuffName& name : kBuffNames) {
        if (name.PropId == id) return player_detail::LocalizedText(name.TextKey);
    }
    return "<no key>";
}

// The tip's text: the format "4010" filled with the power-up's name and its extra seconds.
std::string UpgradeTipText(std::string_view name, int seconds) {
    if (const appfw::LocalizationComponent* localization = GameEntryBase::Localization) {
        return localization->GetString("4010", name, seconds);
    }
    return player_detail::LocalizedText("4010");
}

// The first entry of power-up id in the list (const or not), or null.
template <class List>
auto* FindBuff(List& list, int id) {
    auto found = std::find_if(list.begin(), list.end(), [id](const BuffVO& buff) { return buff.ID == id; });
    return found == list.end() ? nullptr : &*found;
}

}  // namespace

void PlayerService::AddBuffId(int id, int type) {
    player_detail::SendDroppedEvent("upgrade_magnet_succeed",
                                    {{"purchase_method", std::to_string(type)}, {"number", std::to_string(id)}});
    BuffVO* buff = FindBuff(buffData.BuffVOList, id);
    if (!buff) return;
    if (buff->Level < MaxBuffLevel) {
        ++buff->Level;
        QKPlayerDataManager::Instance().AddValue(kUpgradeStatistic, 1);
    } else {
        buff->Level = MaxBuffLevel;
    }
    SaveBuffData();
    const int tipSeconds = GetBuffIncreaseByPropID(id) + kTipExtraSeconds;
    UIManager::ShowTip(MsgDialogData(0, UpgradeTipText(BuffDisplayName(id), tipSeconds), kTipSeconds));
}

int PlayerService::GetBuffIncreaseByPropID(int id) const {
    const BuffVO* buff = FindBuff(buffData.BuffVOList, id);
    if (!buff || buff->Level <= 0) return 0;
    const int level = std::min(buff->Level, MaxBuffLevel);
    const appfw::DataTable<QKCultivateInfo>* upgrades = GameTables::Table<QKCultivateInfo>();
    const QKCultivateInfo* row = upgrades ? upgrades->GetDataRow(level) : nullptr;
    if (!row) {
        engine::Log::Error("PlayerService.GetBuffIncreaseByPropID: no upgrade row for level " + std::to_string(level) +
                           "; power-up " + std::to_string(id) + " gets no extra time.");
        return 0;
    }
    return row->Increase();
}

BuffVO* PlayerService::GetBuffByPropId(int id) { return FindBuff(buffData.BuffVOList, id); }

const BuffVO* PlayerService::GetBuffByPropId(int id) const { return FindBuff(buffData.BuffVOList, id); }

}  // namespace qk::main
