// The battle's death effects and floating score numbers.
#include "game/battle/EffectService.h"

#include <string>

#include "framework/core/AssetUtility.h"
#include "framework/core/EntityExtensionBase.h"
#include "framework/core/GameEntryBase.h"
#include "framework/platform/QKConstant.h"
#include "game/battle/EffectData.h"
#include "game/battle/EntityShows.h"
#include "game/battle/NumberData.h"
#include "game/data/tables/QKUIFormInfo.h"
#include "game/ui/UIFormId.h"
#include "runtime/appfw/datatable/DataTableComponent.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/appfw/ui/UIComponent.h"
#include "runtime/appfw/ui/UIFormLogic.h"

namespace qk::main {

// Turns a snake's death or a score gain into an entity show: each path builds a payload and hands
// it to an EntityExtension helper. The entity component is checked before the payload is created,
// so no record is drawn when nothing could show it. A number hangs under the battle HUD, which is
// looked up afresh for each one by an asset path kept after its first successful build.
void EffectService::ShowSnakeDie(engine::Vector3 pos, float scale) {
    appfw::EntityComponent* entities = GameEntryBase::Entity;
    if (!entities) return;
    EntityExtension::ShowSnakeDieEntity(
        *entities, EffectData::Create(EntityExtensionBase::GenerateSerialId(entities), EffectData::SnakeDieTypeId,
                                      nullptr, pos, engine::Vector3(scale, scale, 1.0f), false));
}

void EffectService::ShowNum(std::string_view hintStr, engine::Vector3 pos, float times) {
    if (engine::Transform* hud = OpenBattleHud()) ShowNum(*hud, hintStr, pos, times);
}

void EffectService::FindBattleHudAsset() {
    // A look-up that finds no table or no row leaves the path empty, so the next call tries again;
    // only a built path ends the search.
    if (!mBattleHudAsset.empty()) return;
    const appfw::DataTable<QKUIFormInfo>* forms =
        GameEntryBase::DataTable ? GameEntryBase::DataTable->GetDataTable<QKUIFormInfo>() : nullptr;
    const QKUIFormInfo* row = forms ? forms->GetDataRow(static_cast<int>(UIFormId::BattleForm)) : nullptr;
    if (row) mBattleHudAsset = AssetUtility::GetUIFormAsset(row->AssetName(), row->ModuleName(), QKConstant::Standard::PATH_UI);
}

engine::Transform* EffectService::OpenBattleHud() {
    appfw::UIComponent* ui = GameEntryBase::UI;
    if (!ui) return nullptr;
    FindBattleHudAsset();
    // Still empty after the attempt means the form row could not be read, so there is no form to
    // ask for and the number is dropped.
    if (mBattleHudAsset.empty()) return nullptr;
    appfw::UIFormLogic* hud = ui->GetUIForm(mBattleHudAsset);
    // Null while the form is not open, which makes the ShowNum overload without a parent do
    // nothing.
    return hud ? &hud->transform() : nullptr;
}

void EffectService::ShowNum(engine::Transform& parent, std::string_view hintStr, engine::Vector3 pos, float times) {
    appfw::EntityComponent* entities = GameEntryBase::Entity;
    // Same order as in ShowSnakeDie: the check comes before NumberData::Create takes a payload.
    if (!entities) return;
    EntityExtension::ShowNumberEntity(*entities, NumberData::Create(NumberData::NumberTypeId, &parent, hintStr, pos, times));
}

}  // namespace qk::main
