// The settings pop-up's hidden developer access, built only with SNAKE_DEV_TOOLS: digit buttons type
// into a string that unlocks the developer controls (coins, the developer panel) once it holds the
// configured code. The controls come from a template of their own that a default build does not ship.
#ifdef SNAKE_DEV_TOOLS

#include <array>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKConfigComponent.h"
#include "game/menus/GoodsIds.h"
#include "game/menus/SettingForm.h"
#include "game/progression/PlayerService.h"
#include "game/progression/PropService.h"
#include "game/ui/FormParts.h"
#include "game/ui/UIExtension.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/appfw/resource/ResourceComponent.h"
#include "runtime/engine/assets/templates/TemplateInstantiator.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/scene/GameObject.h"

namespace qk::main {
namespace {

// Builds the developer controls under the form's "Contain" node and reacts to their presses.
// InitDeveloperAccess reads the configured code first, then instantiates the template and binds
// its buttons. Digit presses collect in tempPower until they contain the code, which sets
// PlayerService::IsShowQK; OnClickQK checks that flag before showing the GM node, whose buttons
// change coins or open the panel.
constexpr const char* Owner = "SettingForm";
constexpr const char* DevToolsTemplate = "Assets/GameMain/QKResources/UI/GM/Prefabs/SettingDevTools.template";
constexpr std::size_t kAccessCodeLength = 15;
constexpr int kResetCoins = 300;
constexpr int kAddedCoins = 100;

bool IsAccessCode(const std::string& code) {
    if (code.size() != kAccessCodeLength) return false;
    for (const char c : code)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

// A missing configuration component gives an empty code, which fails the check just as a malformed
// one does. The controls are still built in that case, but no typed digits can set the flag.
void SettingForm::InitDeveloperAccess(engine::Transform& root) {
    const QKConfigComponent* config = GameEntryBase::QKConfig.Get();
    power = config ? config->CustomStr(AccessCodeKey) : std::string();
    if (!IsAccessCode(power)) {
        engine::Log::Warning(std::string("SettingForm: the custom value \"") + AccessCodeKey +
                             "\" is not 15 decimal digits; the developer controls stay locked.");
        power.clear();
    }
    engine::Transform* parent = root.Find("Contain");
    const engine::ObjectTemplate* layout =
        GameEntryBase::Resource ? GameEntryBase::Resource->Assets().LoadNow<engine::ObjectTemplate>(DevToolsTemplate) : nullptr;
    // Nothing has been instantiated yet, so an early return here leaves goGM unset and no buttons
    // bound.
    if (!parent || !layout || !GameEntryBase::Entity) {
        engine::Log::Error(std::string("SettingForm: the developer controls '") + DevToolsTemplate + "' can not be built.");
        return;
    }
    engine::Transform& tools = engine::InstantiateTemplate(*layout, GameEntryBase::Entity->Registry(), *parent).transform();
    for (int digit = 0; digit <= 9; ++digit) {
        const std::string num = std::to_string(digit);
        // num is captured by value because the loop's string is gone long before the button is
        // pressed.
        FormParts::OnClick(tools, Owner, "Digits/Digit_" + num, [this, num] { OnClickNum(num); });
    }
    FormParts::OnClick(tools, Owner, "Reset", [this] { OnClickReset(); });
    FormParts::OnClick(tools, Owner, "ShowQK", [this] { OnClickQK(true); });
    goGM = FormParts::Find<engine::GameObject>(tools, Owner, "GM");
    FormParts::OnClick(tools, Owner, "GM/HideQK", [this] { OnClickQK(false); });
    FormParts::OnClick(tools, Owner, "GM/AddMoney", [this] { OnClickAddMoney(); });
    FormParts::OnClick(tools, Owner, "GM/ResetMoney", [this] { OnClickResetMoney(); });
    FormParts::OnClick(tools, Owner, "GM/OpenPanel", [] { UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::GMForm, {}); });
    FormParts::SetShown(goGM, false);
}

// The code may appear anywhere in the typed digits, so a stray 7 before the full code does no
// harm. The empty check matters because find reports a match for an empty string, and a rejected
// code would otherwise unlock at the first digit.
void SettingForm::OnClickNum(const std::string& num) {
    tempPower += num;
    if (!power.empty() && tempPower.find(power) != std::string::npos) PlayerService::IsShowQK = true;
}

// Forgets the typed digits but leaves IsShowQK as it is.
void SettingForm::OnClickReset() { tempPower.clear(); }

void SettingForm::OnClickQK(bool isShow) { FormParts::SetShown(goGM, isShow && PlayerService::IsShowQK); }

void SettingForm::OnClickAddMoney() { PropService::Instance().AddProp(GoodsIds::Coins, kAddedCoins); }

void SettingForm::OnClickResetMoney() {
    PropService& props = PropService::Instance();
    // Passes the difference to 300: with 1000 coins held that is -700, with 120 it is 180.
    props.AddProp(GoodsIds::Coins, kResetCoins - props.GetCount(GoodsIds::Coins));
}

}  // namespace qk::main

#endif
