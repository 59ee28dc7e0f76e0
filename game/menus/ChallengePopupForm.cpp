// The challenge pop-up's contents from its entry's row and statistic, its stay and its refreshes.
#include "game/menus/ChallengePopupForm.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "framework/core/QKNotification.h"
#include "framework/ui/UIUtils.h"
#include "game/data/ConstantNotification.h"
#include "game/data/tables/QKTaskSystemInfo.h"
#include "game/progression/QKPlayerDataManager.h"
#include "game/ui/FormParts.h"
#include "game/ui/LanguageChange.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Slider.h"

namespace qk::main {
namespace {

using Notification = Constant::Notification;


}  // namespace

// Any of the four parts may be missing; Fill checks each one before using it.
void ChallengePopupForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    const engine::Transform& root = transform();
    taskIcon = FormParts::Find<engine::Image>(root, "ChallengePopupForm", "Bg/Icon");
    taskName = FormParts::Find<LanguageChange>(root, "ChallengePopupForm", "Bg/Name");
    taskBar = FormParts::Find<engine::Slider>(root, "ChallengePopupForm", "Bg/ProgressBg");
    progressText = FormParts::Find<engine::Text>(root, "ChallengePopupForm", "Bg/ProgressBg/Text");
}

void ChallengePopupForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    const auto* entry = std::any_cast<ChallengeItemData>(&userData);
    // Kept as a copy, because later updates are compared with it throughout the stay. User data of
    // another type gives a default entry instead of an error.
    challengeItemData = entry ? *entry : ChallengeItemData();
    countDown = ShowSeconds;
    InitUI();
    Subscriptions().AddNotification<ChallengePopupForm>(Notification::EventId_Challenge, *this, &ChallengePopupForm::OnEvent);
}

void ChallengePopupForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // Tested before the subtraction, so the form closes one update after the time has run out:
    // with 0.01 s left, a frame of 0.016 s leaves -0.006 s and the next update closes. A refresh
    // arriving in between still lengthens the stay.
    if (countDown <= 0.0f) {
        Close(true);
        return;
    }
    countDown -= elapseSeconds;
}

void ChallengePopupForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
}

void ChallengePopupForm::OnEvent(appfw::EventSender, const QKEventArgs& e) {
    // Comparing the event type is enough, since this handler is subscribed to EventId_Challenge
    // only.
    if (e.EventType != Notification::RefreshChallengePopupForm) return;
    // A payload of another type becomes null here, which TakesUpdate refuses.
    RefreshUI(std::any_cast<ChallengeItemData>(&e.UserData));
}

bool ChallengePopupForm::TakesUpdate(const ChallengeItemData& own, const ChallengeItemData* other) {
    // The null test has to stay first, as the next term reads through the pointer. Entries are
    // matched by TaskType and not by TaskId, so an update with a different task id of the same
    // type is accepted.
    return other && other->TaskItemData.TaskType == own.TaskItemData.TaskType && !own.IsComplete;
}

void ChallengePopupForm::RefreshUI(const ChallengeItemData* other) {
    // Compares with the entry the form was opened with. RefreshUI never replaces it, so its
    // IsComplete stays as it was at opening.
    if (!TakesUpdate(challengeItemData, other)) return;
    // With 1.5 s left the stay grows to 3.5 s; with 5 s left the sum would be 7 s and is cut to 6
    // s.
    countDown = std::min(countDown + RefreshSeconds, MaxSeconds);
    Fill(*other);
}

void ChallengePopupForm::InitUI() { Fill(challengeItemData); }

// Takes only the task id and the complete flag from the entry; target and value are read from the
// row and the statistic at the time of the call. Without a row both are 0 and the name id is 0.
void ChallengePopupForm::Fill(const ChallengeItemData& entry) {
    const QKTaskSystemInfo* row = ChallengeManager::Instance().GetTaskInfoById(entry.TaskItemData.TaskId);
    const int target = row ? row->TaskTarget() : 0;
    const QKPlayerData* record = row ? QKPlayerDataManager::Instance().GetDataById(row->PlayerDataId()) : nullptr;
    const int value = record ? record->Value : 0;
    if (engine::Image* icon = taskIcon.Get()) {
        // Both branches set a sprite, because an update can turn the shown entry complete during
        // the stay, and a reopened form still has the icon of its last use.
        if (entry.IsComplete) {
            UIUtils::ReplaceImageInAtlas(icon, "Common", "ui_Common_icon_9", false, "UI");
        } else {
            UIUtils::ReplaceImageInAtlas(icon, "Challenge", "ui_Achievement_icon_2", false, "UI");
        }
    }
    // Complete shows the target twice: with target 20, a value of 23 reads "20/20", while an
    // unfinished 13 reads "13/20".
    if (engine::Text* text = progressText.Get())
        text->SetText(std::to_string(entry.IsComplete ? target : value) + "/" + std::to_string(target));
    if (LanguageChange* name = taskName.Get())
        name->InsertLanguage(row ? std::atoi(row->TaskNameKey().c_str()) : 0, std::to_string(target));
    // The bar gets the statistic's own value even when the text shows the target in its place.
    if (engine::Slider* bar = taskBar.Get()) bar->SetValue(ChallengeManager::Progress(value, target));
}

}  // namespace qk::main
