// Queueing the day's pop-ups: the sign-in's day test, the questionnaire and the event.
#include "game/menus/HomePopUps.h"

#include "framework/core/QKDebug.h"
#include "framework/core/QKTimeUtils.h"
#include "game/battle/FakeAIManager.h"
#include "game/event/ActivityService.h"
#include "game/progression/PlayerService.h"
#include "game/progression/TestAdService.h"
#include "game/ui/UIManager.h"

namespace qk::main::HomePopUps {

// Offers forms to the pop-up queue and opens none itself. QueueSignIn can be called alone and is
// also the first step of QueueDayPopUps, which then offers the first gift, the questionnaire and
// the event form.
void QueueSignIn() {
    FakeAIManager* roster = FakeAIManager::Instance;
    if (!roster || !roster->GetNetTime()) {
        QKDebug::Log("--------没有获取到网络时间，不展示签到页面", "FFCC00");
        return;
    }
    QKDebug::Log("--------获取到网络时间，判断是否展示签到页面", "FFCC00");
    if (!QKTimeUtils::IsToday(QKTimeUtils::GetDateTimeM(PlayerService::Instance().userData.mSignInTime)))
        UIManager::TryAddFormId(UIFormId::SignInForm, {}, false);
}

void QueueDayPopUps(bool& eventFormDue) {
    QueueSignIn();
    UIManager::AddFirstGift();
    TestAdService::Instance().TryAddQuestionnaireForm();
    // While no event runs the flag stays set, so a later call can still queue the form; once
    // queued, the cleared flag stops a repeat.
    if (ActivityService::Instance().GetShowActivityId() > 0 && eventFormDue) {
        UIManager::TryAddFormId(UIFormId::ActivityForm, {}, false);
        eventFormDue = false;
    }
}

}  // namespace qk::main::HomePopUps
