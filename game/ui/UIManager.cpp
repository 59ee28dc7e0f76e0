// The pop-up queue's slots and the chain that shows one pop-up per close; the tip, closed when it is
// open and opened afresh with the new record, so that one tip replaces another.
#include "game/ui/UIManager.h"

#include "framework/core/GameEntryBase.h"
#include "framework/core/ProcessStateResets.h"
#include "game/ui/UIExtension.h"
#include "runtime/appfw/ui/UIComponent.h"

namespace qk::main {

std::optional<std::size_t> UIManager::FindSlot(UIFormId id) {
    for (std::size_t slot = 0; slot < mShowFormDict.size(); ++slot)
        if (mShowFormDict[slot] && mShowFormDict[slot]->Id == id) return slot;
    return std::nullopt;
}

std::optional<std::size_t> UIManager::FrontSlot() {
    for (std::size_t slot = 0; slot < mShowFormDict.size(); ++slot)
        if (mShowFormDict[slot]) return slot;
    return std::nullopt;
}

void UIManager::Add(UIFormId id, std::any obj) {
    if (m_FreeSlots.empty()) {
        mShowFormDict.emplace_back(QueuedPopUp{id, std::move(obj)});
        return;
    }
    mShowFormDict[m_FreeSlots.back()] = QueuedPopUp{id, std::move(obj)};
    m_FreeSlots.pop_back();
}

void UIManager::RemoveAt(std::size_t slot) {
    mShowFormDict[slot].reset();
    m_FreeSlots.push_back(slot);
}

void UIManager::TryAddFormId(UIFormId id, std::any obj, bool show) {
    // Removing first frees the entry's slot, which the add then takes again: the entry keeps its place.
    if (const std::optional<std::size_t> queued = FindSlot(id)) RemoveAt(*queued);
    Add(id, std::move(obj));
    if (show) {
        ShowPopUp = false;
        ShowForm();
    }
}

void UIManager::ShowForm() {
    // A refused open (the form is open or loading already, the "Third" slot is taken, no table row) goes
    // on to the next entry: a pop-up that never shows would never continue the chain.
    while (const std::optional<std::size_t> front = FrontSlot()) {
        // Taken out before the open, so that a form queuing its own id again while it opens is kept.
        QueuedPopUp popUp = std::move(*mShowFormDict[*front]);
        RemoveAt(*front);
        ShowPopUp = true;
        if (UIExtension::OpenUIForm(GameEntryBase::UI, popUp.Id, std::move(popUp.UserData))) return;
        ShowPopUp = false;
    }
}

void UIManager::ContinuePopUp() {
    ShowPopUp = false;
    ShowForm();
}

bool UIManager::HasPopUp() {
    return ShowPopUp || FrontSlot().has_value();
}

std::vector<QueuedPopUp> UIManager::ShowFormDict() {
    std::vector<QueuedPopUp> entries;
    for (const std::optional<QueuedPopUp>& entry : mShowFormDict)
        if (entry) entries.push_back(*entry);
    return entries;
}

void UIManager::SetShowFormDict(std::vector<QueuedPopUp> entries) {
    mShowFormDict.clear();
    m_FreeSlots.clear();
    for (QueuedPopUp& entry : entries) {
        if (const std::optional<std::size_t> queued = FindSlot(entry.Id)) {
            mShowFormDict[*queued]->UserData = std::move(entry.UserData);
        } else {
            Add(entry.Id, std::move(entry.UserData));
        }
    }
}

void UIManager::AddFirstGift() {
    if (m_FirstGiftAdded || !FirstGiftAvailable || !FirstGiftAvailable()) return;
    m_FirstGiftAdded = true;
    TryAddFormId(UIFormId::FirstChargeForm, {}, false);
}

bool UIManager::ShowShop() { return UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::ShopForm, {}).has_value(); }

void UIManager::ShowTip(const MsgDialogData& data) {
    appfw::UIComponent* ui = GameEntryBase::UI;
    const std::optional<std::string> asset = UIExtension::GetUIFormAsset(static_cast<int>(UIFormId::MsgDialogForm));
    // The serial is checked against the toast's asset too: it may be left from another UI component.
    if (ui && m_TipSerialId && asset && ui->IsLoadingUIForm(*asset) && ui->IsLoadingUIForm(*m_TipSerialId)) {
        // The tip before is still loading: cancelled, or it would keep the newer one from opening.
        ui->CloseUIForm(*m_TipSerialId);
    } else if (UIExtension::HasUIForm(ui, UIFormId::MsgDialogForm)) {
        UIExtension::CloseUIForm(ui, UIFormId::MsgDialogForm);
    }
    m_TipSerialId = UIExtension::OpenUIForm(ui, UIFormId::MsgDialogForm, data);
}

const bool UIManager::s_ResetAdded = ProcessStateResets::Add(ResetLayer::Game, "UIManager", [] {
    ShowPopUp = false;
    mShowFormDict.clear();
    m_FreeSlots.clear();
    m_TipSerialId.reset();
    m_FirstGiftAdded = false;
    FirstGiftAvailable = nullptr;
});

}  // namespace qk::main
