// The settings pop-up (form 113): five pages behind a tab bar (switches and consent, the support
// address, the food look, the arena map with its preview, the language), and, in a build with the
// development tools, the hidden developer access. Every choice is stored by the player service.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/menus/SettingMapItem.h"
#include "game/ui/FormOwned.h"
#include "game/ui/LanguageItem.h"
#include "game/ui/UGuiForm.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

namespace qk {
class QKEventArgs;
}

namespace qk::main {

// Main thread only. The switch, food and map controls are found by their node names in the template
// ("Switch_<SettingType>", "Food_<FoodType>" with their "On" and "Select" marks).
class SettingForm : public engine::Behaviour<SettingForm, UGuiForm> {
public:
    static constexpr int SettingTab = 1;
    static constexpr int ContactTab = 2;
    static constexpr int FoodTab = 3;
    static constexpr int MapTab = 4;
    static constexpr int LanguageTab = 5;
    static constexpr int CopiedTipTextId = 4063;
    static constexpr float CopiedTipSeconds = 2.0f;
    // The configuration value (custom value of the start-up scene) holding the support e-mail address.
    static constexpr const char* SupportMailKey = "SupportMail";
    static constexpr const char* ConsentObtained = "Obtained";

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

    void OnCloseBtnClick();
    void OnButtonSetting();
    void OnButtonContactClick();
    void OnButtonFood();
    void OnButtonMap();
    void OnButtonLanguage();
    void OnBtnCMP();
    void OnBtnCopyClick();
    void OnButtonPrivacyClick();
    void OnButtonChinaClick();
    void OnSettingNodeToggleBtnClick(int index);
    void OnFoodTypeNodeToggleBtnClick(int index);
    void OnMapNodeSelect(int index);

    void RefreshBtn();
    void RefreshSettingNodeToggle();
    void RefreshFoodTypeNodeToggle();
    void RefreshMap();
    // Selects the map at table position `index`; a position the table does not have is logged and ignored.
    void RefreshMapSelect(int index);
    void CheckCMP();
    void ShowItem();
    void RefreshSelect(int languageId);

    int CurrentTab() const { return index; }
    int SelectIndex() const { return m_SelectIndex; }
    const std::vector<engine::Ref<SettingMapItem>>& MapItems() const { return m_ItemList; }

#ifdef SNAKE_DEV_TOOLS
    // The hidden developer access: digits typed this opening, checked against the configured code.
    static constexpr const char* AccessCodeKey = "DeveloperAccessCode";
    void OnClickNum(const std::string& num);
    void OnClickReset();
    void OnClickQK(bool isShow);
    void OnClickAddMoney();
    void OnClickResetMoney();
#endif

private:
    void OnEvent(appfw::EventSender sender, const QKEventArgs& e);
    void OnMapChange(appfw::EventSender sender, const appfw::GameEventArgs& e);
    void ShowTab(int tab);
    void BuildMapList();
    void FindSwitches(const engine::Transform& root);
    static std::string SupportMail();
#ifdef SNAKE_DEV_TOOLS
    void InitDeveloperAccess(engine::Transform& root);
#endif

    FormOwned<std::vector<engine::Ref<engine::GameObject>>> mTabSelects;  // the marks of tabs 1..5
    FormOwned<std::vector<engine::Ref<engine::GameObject>>> mTabNodes;    // the pages of tabs 1..5
    engine::Ref<engine::GameObject> mButton_Language;
    engine::Ref<engine::GameObject> mBtnCMP;
    engine::Ref<engine::Text> mMailText;
    engine::Ref<engine::Transform> mapParent;
    engine::Ref<engine::Transform> mapTemplate;
    FormOwned<std::vector<engine::Ref<SettingMapItem>>> m_ItemList;
    int m_SelectIndex = -1;
    engine::Ref<engine::Transform> mLanguageParent;
    engine::Ref<engine::Transform> mLanguageTemplate;
    FormOwned<std::vector<std::unique_ptr<LanguageItem>>> mLanguageList;
    engine::Ref<engine::Image> MapBgPreview;
    std::vector<engine::Ref<engine::GameObject>> SettingNodeDuiGouImgArray;   // index = SettingType
    std::vector<engine::Ref<engine::GameObject>> FoodTypeNodeSelectImgArray;  // index = FoodType value
    int index = SettingTab;
#ifdef SNAKE_DEV_TOOLS
    std::string power;
    std::string tempPower;
    engine::Ref<engine::GameObject> goGM;
#endif
};

}  // namespace qk::main
