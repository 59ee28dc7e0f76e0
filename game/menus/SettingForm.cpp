// The settings pop-up's pages: tabs, switches, food, language, consent and the support address.
#include "game/menus/SettingForm.h"

#include <array>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKConfigComponent.h"
#include "framework/core/QKEventArgs.h"
#include "game/data/ConstantNotification.h"
#include "game/data/events/MenuEventArgs.h"
#include "game/data/tables/QKLanguageTypeInfo.h"
#include "game/data/GameTables.h"
#include "game/progression/PlayerService.h"
#include "game/sdk/PlatformComponent.h"
#include "game/sdk/SDKManager.h"
#include "game/ui/FormParts.h"
#include "game/ui/MsgDialogData.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIManager.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/device/Clipboard.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/Text.h"

namespace qk::main {
namespace {

// Runs the settings pop-up: five tabs over five pages, of which the one matching index is shown.
// OnInit finds the parts and binds the clicks once, while OnOpen subscribes to the notices, goes
// back to the first tab and redraws every page's state from the services. Choices are written to
// PlayerService or SDKManager first and the marks are then refreshed, so the form holds no
// settings of its own. The language list is the exception in timing: it is filled when its tab is
// pressed.
constexpr const char* Owner = "SettingForm";
constexpr const char* Pages = "Contain/PanelBg/";
using Notification = Constant::Notification;

// Button is a name under Contain/BtnNode, Page one under Contain/PanelBg. Entry i belongs to tab i
// + 1.
struct Tab {
    const char* Button;
    const char* Page;
};
// In tab order 1..5.
constexpr std::array<Tab, 5> kTabs{{
    {"Button_Setting", "SettingNode"},
    {"Button_Contact", "ContactNode"},
    {"Button_Food", "FoodNode"},
    {"Button_Map", "MapNode"},
    {"Button_Language", "LanguageNode"},
}};

// Values may be skipped, as 5 is, but the largest must stay last: FindSwitches sizes its array
// from back().
constexpr std::array<int, 6> kFoodTypes{0, 1, 2, 3, 4, 6};  // the FoodType values offered
// Also the number of nodes looked up, Switch_0 to Switch_5, and the upper bound for a switch
// index.
constexpr int kSwitchCount = 6;                             // SettingType Music .. Shock

// Page("FoodNode", "Food_6") gives Contain/PanelBg/FoodNode/Food_6; without a rest the path ends
// at the page, with no trailing slash.
std::string Page(const char* page, const std::string& rest = {}) {
    return std::string(Pages) + page + (rest.empty() ? "" : "/" + rest);
}

}  // namespace

void SettingForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    engine::Transform& root = transform();
    FormParts::OnClick(root, Owner, "Contain/CloseBtn", [this] { OnCloseBtnClick(); });
    // Must keep the order of kTabs, since the loop below pairs the two by position.
    const std::array<void (SettingForm::*)(), 5> tabHandlers{&SettingForm::OnButtonSetting, &SettingForm::OnButtonContactClick,
                                                             &SettingForm::OnButtonFood, &SettingForm::OnButtonMap,
                                                             &SettingForm::OnButtonLanguage};
    for (std::size_t i = 0; i < kTabs.size(); ++i) {
        const std::string button = std::string("Contain/BtnNode/") + kTabs[i].Button;
        // The handler is captured by value because tabHandlers is gone once OnInit returns.
        FormParts::OnClick(root, Owner, button, [this, handler = tabHandlers[i]] { (this->*handler)(); });
        // Selects and pages are appended in step, so the same position in both lists means the
        // same tab; RefreshBtn relies on it.
        mTabSelects.emplace_back(FormParts::Find<engine::GameObject>(root, Owner, button + "/Image_Select"));
        mTabNodes.emplace_back(FormParts::Find<engine::GameObject>(root, Owner, Page(kTabs[i].Page)));
    }
    mButton_Language = FormParts::Find<engine::GameObject>(root, Owner, "Contain/BtnNode/Button_Language");
    mBtnCMP = FormParts::Find<engine::GameObject>(root, Owner, Page("SettingNode", "CMP/Button"));
    FormParts::OnClick(root, Owner, Page("SettingNode", "CMP/Button"), [this] { OnBtnCMP(); });
    FormParts::OnClick(root, Owner, Page("SettingNode", "Button_Privacy"), [this] { OnButtonPrivacyClick(); });
    FormParts::OnClick(root, Owner, Page("SettingNode", "Button_Personal"), [this] { OnButtonChinaClick(); });
    FormParts::OnClick(root, Owner, Page("ContactNode", "MailItem/Button_Copy"), [this] { OnBtnCopyClick(); });
    mMailText = FormParts::Find<engine::Text>(root, Owner, Page("ContactNode", "MailItem/Text_Mail"));
    FindSwitches(root);
    mapParent = FormParts::Find<engine::Transform>(root, Owner, Page("MapNode", "Scroll View/Viewport/Content"));
    mapTemplate = FormParts::Find<engine::Transform>(root, Owner, Page("MapNode", "Scroll View/Viewport/Content/Item"));
    mLanguageParent = FormParts::Find<engine::Transform>(root, Owner, Page("LanguageNode", "Scroll View/Viewport/Content"));
    mLanguageTemplate =
        FormParts::Find<engine::Transform>(root, Owner, Page("LanguageNode", "Scroll View/Viewport/Content/Item"));
    // The template lies inside the scrolled content and would otherwise show as a row of its own.
    FormParts::SetShown(mLanguageTemplate, false);
    MapBgPreview = FormParts::Find<engine::Image>(root, Owner, "BgImage/MapBgPreview");
#ifdef SNAKE_DEV_TOOLS
    InitDeveloperAccess(root);
#endif
}

void SettingForm::FindSwitches(const engine::Transform& root) {
    // Filled with empty references first, so each mark can be stored at the position of its
    // setting value.
    SettingNodeDuiGouImgArray.assign(kSwitchCount, {});
    for (int i = 0; i < kSwitchCount; ++i) {
        const std::string node = Page("SettingNode", "Switch_" + std::to_string(i));
        FormParts::OnClick(root, Owner, node, [this, i] { OnSettingNodeToggleBtnClick(i); });
        SettingNodeDuiGouImgArray[static_cast<std::size_t>(i)] = FormParts::Find<engine::GameObject>(root, Owner, node + "/On");
    }
    // Indexed by food value, not by position in kFoodTypes: the last value 6 gives seven slots,
    // and slot 5 stays empty.
    FoodTypeNodeSelectImgArray.assign(static_cast<std::size_t>(kFoodTypes.back()) + 1, {});
    for (const int food : kFoodTypes) {
        const std::string node = Page("FoodNode", "Food_" + std::to_string(food));
        // Captures the food value itself, which the click handler casts straight to FoodType.
        FormParts::OnClick(root, Owner, node, [this, food] { OnFoodTypeNodeToggleBtnClick(food); });
        FoodTypeNodeSelectImgArray[static_cast<std::size_t>(food)] = FormParts::Find<engine::GameObject>(root, Owner, node + "/Select");
    }
}

void SettingForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    Subscriptions().AddNotification<SettingForm>(Notification::EventId_Setting, *this, &SettingForm::OnEvent);
    Subscriptions().Subscribe<SettingForm>(MapChangeEventArgs::EventId, *this, &SettingForm::OnMapChange);
    // Set directly, since ShowTab would play the press sound on opening. It has to come before
    // RefreshBtn, which reads it.
    index = SettingTab;
    RefreshBtn();
    RefreshSettingNodeToggle();
    RefreshFoodTypeNodeToggle();
    BuildMapList();
    FormParts::SetShown(mButton_Language, true);
    RefreshMap();
    CheckCMP();
    // Read again at each opening; without a configured address the text is empty.
    if (engine::Text* mail = mMailText.Get()) mail->SetText(SupportMail());
}

void SettingForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
#ifdef SNAKE_DEV_TOOLS
    OnClickReset();
#endif
}

void SettingForm::OnCloseBtnClick() {
    FormParts::PlaySound(FormParts::CloseSound);
    FormParts::CloseAnimated(*this);
}

// The common path of the five tab buttons. index must change before RefreshBtn, which derives all
// visibility from it.
void SettingForm::ShowTab(int tab) {
    FormParts::PlaySound(FormParts::PressSound);
    index = tab;
    RefreshBtn();
}

void SettingForm::OnButtonSetting() { ShowTab(SettingTab); }
void SettingForm::OnButtonContactClick() { ShowTab(ContactTab); }
void SettingForm::OnButtonFood() { ShowTab(FoodTab); }
void SettingForm::OnButtonMap() { ShowTab(MapTab); }
void SettingForm::OnButtonLanguage() {
    // Fills the rows before the page appears and marks the language in use at this moment.
    ShowItem();
    ShowTab(LanguageTab);
}

void SettingForm::RefreshBtn() {
    for (std::size_t i = 0; i < mTabNodes.size(); ++i) {
        // Tabs count from 1 and list positions from 0, so index 4 shows entry 3, the map page.
        const bool shown = static_cast<int>(i) + 1 == index;
        FormParts::SetShown(mTabNodes[i], shown);
        FormParts::SetShown(mTabSelects[i], shown);
    }
    // The preview lies outside the pages, under BgImage, so hiding the map page does not hide it.
    if (MapBgPreview) FormParts::SetShown(MapBgPreview, index == MapTab);
}

void SettingForm::RefreshSettingNodeToggle() {
    const PlayerService& players = PlayerService::Instance();
    for (std::size_t i = 0; i < SettingNodeDuiGouImgArray.size(); ++i)
        FormParts::SetShown(SettingNodeDuiGouImgArray[i], players.GetSettingToggleByIndex(static_cast<int>(i)));
}

void SettingForm::OnSettingNodeToggleBtnClick(int i) {
    FormParts::PlaySound(FormParts::PressSound);
    // The index is cast to SettingType below, so only 0 to 5 may pass.
    if (i < 0 || i >= kSwitchCount) {
        engine::Log::Error("SettingForm: there is no switch " + std::to_string(i) + ".");
        return;
    }
    PlayerService::Instance().SetSettingNodeToggle(static_cast<SettingType>(i));
    // Redraws every mark from the stored settings instead of flipping the pressed one, so the
    // display follows what the service kept.
    RefreshSettingNodeToggle();
}

void SettingForm::RefreshFoodTypeNodeToggle() {
    const PlayerService& players = PlayerService::Instance();
    // The position is the FoodType value, as laid out by FindSwitches.
    for (std::size_t i = 0; i < FoodTypeNodeSelectImgArray.size(); ++i)
        FormParts::SetShown(FoodTypeNodeSelectImgArray[i], players.GetFoodToggleByIndex(static_cast<int>(i)));
}

void SettingForm::OnFoodTypeNodeToggleBtnClick(int i) {
    FormParts::PlaySound(FormParts::PressSound);
    PlayerService::Instance().SetFoodType(static_cast<FoodType>(i));
    // Choosing one food can change the mark of another, so all are read again.
    RefreshFoodTypeNodeToggle();
}

void SettingForm::ShowItem() {
    engine::Transform* parent = mLanguageParent.Get();
    const engine::Transform* cellTemplate = mLanguageTemplate.Get();
    const int current = static_cast<int>(SDKManager::Instance().mLanguageType);
    const std::vector<const QKLanguageTypeInfo*> rows = GameTables::Rows<QKLanguageTypeInfo>();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Cells are kept and only added where the list is too short: the first press makes one per
        // table row, later presses just refill them.
        if (i == mLanguageList.size()) {
            // Without a parent or template no further cell can be made; the rows filled so far
            // stay.
            if (!parent || !cellTemplate) return;
            engine::GameObject& copy = engine::Instantiate(cellTemplate->gameObject(), parent);
            mLanguageList.push_back(std::make_unique<LanguageItem>(copy.transform()));
        }
        const QKLanguageTypeInfo& row = *rows[i];
        // The second argument marks the row whose id equals the current language.
        mLanguageList[i]->SetData(LanguageItemData(row.Id(), row.Id() == current, row.Icon(), row.Name()));
    }
}

void SettingForm::OnEvent(appfw::EventSender, const QKEventArgs& e) {
    // Several kinds of setting notice share one event id, and only a language choice matters here.
    if (e.EventType != Notification::SelectLanguage) return;
    // The pointer form of any_cast gives null for a payload that is not an int, where the value
    // form would throw.
    if (const int* id = std::any_cast<int>(&e.UserData)) RefreshSelect(*id);
}

void SettingForm::RefreshSelect(int languageId) {
    SDKManager& sdk = SDKManager::Instance();
    // Choosing the language already in use does nothing, which spares a needless switch.
    if (languageId == static_cast<int>(sdk.mLanguageType)) return;
    sdk.SetLanguage(static_cast<LanguageType>(languageId));
    // Every cell gets the new id, so the old row can drop its mark as the new one takes it.
    for (const std::unique_ptr<LanguageItem>& cell : mLanguageList) cell->RefreshSelect(languageId);
}

void SettingForm::CheckCMP() {
    PlatformComponent* platform = PlatformComponent::Current();
    // The consent button is offered only once consent has been obtained, as there is nothing to
    // reset before; without a platform component it stays hidden.
    FormParts::SetShown(mBtnCMP, platform && platform->CMPPolicyStatus() == ConsentObtained);
}

void SettingForm::OnBtnCMP() {
    FormParts::PlaySound(FormParts::PressSound);
    if (PlatformComponent* platform = PlatformComponent::Current()) platform->CMPPolicyReset();
    // Hidden at once, without asking for the status again; CheckCMP decides anew at the next
    // opening.
    FormParts::SetShown(mBtnCMP, false);
}

void SettingForm::OnBtnCopyClick() {
    FormParts::PlaySound(FormParts::PressSound);
    const std::string address = SupportMail();
    // Stops before the clipboard is touched, so an empty address does not replace what the player
    // had copied.
    if (address.empty()) {
        engine::Log::Warning(std::string("SettingForm: no support address is configured (custom value \"") +
                             SupportMailKey + "\"); nothing is copied.");
        return;
    }
    // The tip confirms a copy, so it appears only when the clipboard took the text.
    if (engine::Clipboard::SetText(address)) UIManager::ShowTip(MsgDialogData(CopiedTipTextId, "", CopiedTipSeconds));
}

// Shared by the contact page and the copy button, so the address shown and the one copied have the
// same source. Empty means that no configuration or no value exists.
std::string SettingForm::SupportMail() {
    const QKConfigComponent* config = GameEntryBase::QKConfig.Get();
    return config ? config->CustomStr(SupportMailKey) : std::string();
}

void SettingForm::OnButtonPrivacyClick() {
    FormParts::PlaySound(FormParts::PressSound);
    UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::PrivacyForm, {});
}

void SettingForm::OnButtonChinaClick() {
    FormParts::PlaySound(FormParts::PressSound);
    if (PlatformComponent* platform = PlatformComponent::Current()) platform->PersonalInformation();
}

}  // namespace qk::main
