// The HUD's buff icons: one icon form per running pickup of the player's snake (none for
// invincibility), its clock following the pickup's timer, all closed when the player dies.
#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "game/battle/GameService.h"
#include "game/battle/PlayerEntity.h"
#include "game/battle/PropIds.h"
#include "game/battle_ui/BattleForm.h"
#include "game/battle_ui/BuffIconItem.h"
#include "game/ui/UIExtension.h"
#include "runtime/appfw/ui/OpenUIFormEvents.h"
#include "runtime/appfw/ui/UIComponent.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/timer/TimerScheduler.h"

namespace qk::main {
float BattleForm::RemainingShare(const timer::TimerScheduler& timers, timer::TimerHandle handle) {
    if (!timers.IsRunning(handle)) return 0.0f;
    const float duration = timers.Duration(handle);
    return duration > 0.0f ? timers.Remaining(handle) / duration : 0.0f;
}

void BattleForm::UpdateBuffIcons() {
    const GameService& game = GameService::Instance();
    if (game.IsPlayerDead) {
        CloseBuffIcon();
        return;
    }
    const PlayerEntity* player = game.Player.Get();
    if (!player) return;
    for (const auto& [propId, handle] : player->PowerUps().m_PropTimerDic) {
        if (propId == PropIds::Invincible || BuffIconItems.contains(propId)) continue;
        const std::optional<int> serialId =
            UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::BuffIconItem, BuffIconData(propId, mBuffIcons.Get()));
        BuffIconItems.emplace(propId, BuffIconEntry{serialId.value_or(0), nullptr});
    }
    // An icon whose pickup has ended (its timer gone from the snake) empties too.
    for (auto& [propId, entry] : BuffIconItems) {
        BuffIconItem* icon = entry.Item.Get();
        if (!icon) continue;
        const auto running = player->PowerUps().m_PropTimerDic.find(propId);
        const timer::TimerScheduler* timers = GameEntryBase::Timer;
        icon->SetFill(running == player->PowerUps().m_PropTimerDic.end() || !timers ? 0.0f : RemainingShare(*timers, running->second));
    }
}

void BattleForm::OnOpenSuccess(appfw::EventSender sender, const appfw::GameEventArgs& args) {
    const auto* e = dynamic_cast<const appfw::OpenUIFormSuccessEventArgs*>(&args);
    auto* icon = e ? dynamic_cast<BuffIconItem*>(e->UIForm.Get()) : nullptr;
    if (!icon || icon->SerialId() != e->SerialId || !icon->buffIconData) return;
    if (icon->buffIconData->parent.Get() != mBuffIcons.Get()) return;
    const auto entry = BuffIconItems.find(icon->buffIconData->m_PropId);
    if (entry != BuffIconItems.end() && entry->second.SerialId == e->SerialId) {
        entry->second.Item = icon;
        return;
    }
    // Requested before the icons were last closed (a death while it loaded): nobody follows it any more.
    if (appfw::UIComponent* ui = GameEntryBase::UI) ui->CloseUIForm(e->SerialId);
}

void BattleForm::CloseBuffIcon() {
    if (BuffIconItems.empty()) return;
    appfw::UIComponent* ui = GameEntryBase::UI;
    for (const auto& [propId, entry] : BuffIconItems) {
        if (!ui || entry.SerialId == 0) continue;
        // Still loading ones are cancelled too, so that no icon opens after the entries are gone.
        if (ui->HasUIForm(entry.SerialId) || ui->IsLoadingUIForm(entry.SerialId)) ui->CloseUIForm(entry.SerialId);
    }
    BuffIconItems.clear();
}

void BattleForm::HideBuffIcon() {
    for (const auto& [propId, entry] : BuffIconItems) {
        BuffIconItem* icon = entry.Item.Get();
        if (!icon) {
            QKDebug::Error("item.Value is null ");
        } else if (!icon->m_BuffIconBG) {
            QKDebug::Error("item.Value.m_BuffIconBG is null ");
        } else {
            icon->SetFill(0.0f);
        }
    }
}

}  // namespace qk::main
