// Waiting for the end of loading, then the one open with its sample request.
#include "app/snake/OpenFormRun.h"

#include <any>
#include <memory>
#include <string>

#include "app/snake/FormPreload.h"
#include "app/snake/ReturningPlayer.h"
#include "framework/core/GameEntryBase.h"
#include "game/battle/FakeAIData.h"
#include "game/battle/ShowcaseSnake.h"
#include "game/data/events/LoginEventArgs.h"
#include "game/data/events/UpdateResourceEventArgs.h"
#include "game/ui/MsgDialogData.h"
#include "game/ui/RewardData.h"
#include "game/ui/UIExtension.h"
#include "runtime/engine/core/Log.h"

namespace snake {
namespace {

using qk::main::UIFormId;

constexpr int SampleSkinId = 6;

// The player's roster entry the results screens show: a battle finished in first place. No battle ran,
// so the results book nothing for it.
std::shared_ptr<qk::main::FakeAIData> SampleRosterEntry() {
    auto entry = std::make_shared<qk::main::FakeAIData>(-1, "Player", 1250);
    entry->IsPlayer = true;
    entry->TeamType = 1;
    entry->Rank = 1;
    entry->Kill = 4;
    entry->Gold = 37;
    return entry;
}

// What a form opened from the command line shows: the pop-ups that need a request get a sample one, the
// others open as their callers would open them without one. The reward samples are granted by the
// pop-up itself (no claim stands behind them), so their buttons show the grant in the goods record.
std::any SampleUserData(int formId, int page) {
    using qk::main::GoodsData;
    using qk::main::RewardData;
    using qk::main::RewardGrant;
    switch (static_cast<UIFormId>(formId)) {
        case UIFormId::MsgDialogForm:
            return qk::main::MsgDialogData(2601, "", 0.0f);
        case UIFormId::RewardForm:
            return RewardData(UIFormId::None, {GoodsData(11001, 500), GoodsData(11003, 1)}, "", true, false,
                              RewardGrant::OnConfirm);
        case UIFormId::CurrencyRewardForm:
            return RewardData(UIFormId::None, {GoodsData(11001, 100), GoodsData(11001, 50), GoodsData(11004, 1)}, "",
                              false, false, RewardGrant::OnConfirm);
        case UIFormId::RewardSkinForm:
        case UIFormId::SnakeShowForm:
        case UIFormId::TryUseForm:
            return SampleSkinId;
        case UIFormId::InformationForm:
            return UIFormId::RankForm;
        case UIFormId::CountingForm:
        case UIFormId::CountingWinForm:
            return SampleRosterEntry();
        case UIFormId::HomeForm:
            return qk::main::LoginEventType::LoginIn;
        case UIFormId::UnlockForm:
            return UIFormId::SevenDayTaskForm;
        case UIFormId::WardrobeForm:
            return page >= 0 ? std::any(page) : std::any();
        default:
            return {};
    }
}

}  // namespace

void OpenFormRun::Start() {
    appfw::EventComponent* events = qk::GameEntryBase::Event;
    if (!events) {
        Fail("no event component is registered");
        return;
    }
    m_LoadFinishToken = events->Subscribe(
        qk::main::UpdateResourceEventArgs::EventId, [this](appfw::EventSender, const appfw::GameEventArgs& e) {
            const auto& update = static_cast<const qk::main::UpdateResourceEventArgs&>(e);
            if (update.EventType == qk::main::UpdateResourceEventType::LoadResourceFinish) m_LoadingAnswered = true;
        });
}

void OpenFormRun::Update() {
    if (!m_PlaysPastTutorial) m_PlaysPastTutorial = MarkReturningPlayerInMain();
    if (m_Opened) {
        if (m_Open.GetStatus() == qk::main::UIFormTask::Status::Failed) Fail(m_Open.Error());
        return;
    }
    if (!m_LoadingAnswered) return;
    m_Opened = true;
    StopListening();
    if (appfw::EventComponent* events = qk::GameEntryBase::Event)
        events->Fire(this, qk::main::UpdateResourceEventArgs::Create(qk::main::UpdateResourceEventType::CloseLoading));
    // Read now, with the sprites it names, so that the form opens in this frame and shows complete on the
    // frames that follow, however fast or slow the asset worker is: a picture of frame N is the same on
    // every machine.
    const UIFormId form = static_cast<UIFormId>(FormId);
    PreloadFormTemplates({&form, 1});
    // The wardrobe and the questionnaire film the showcase snake for their picture.
    if (form == UIFormId::WardrobeForm || form == UIFormId::QuestionnaireForm) {
        const int showcase = qk::main::ShowcaseSnake::TypeId;
        PreloadEntityTemplates({&showcase, 1});
    }
    m_Open = qk::main::UIExtension::AwaitOpenUIForm(qk::GameEntryBase::UI, form, SampleUserData(FormId, Page));
    // Refused at once: the warning just logged names why.
    if (m_Open.GetStatus() == qk::main::UIFormTask::Status::Failed) Fail("the open was refused");
}

void OpenFormRun::Fail(const std::string& reason) {
    if (m_Failed) return;
    m_Failed = true;
    engine::Log::Error("OpenFormRun: form " + std::to_string(FormId) + " (" + qk::main::UIFormIdName(FormId) +
                       ") did not open: " + reason + ".");
    if (OnFailed) OnFailed(reason);
}

void OpenFormRun::OnDestroy() { StopListening(); }

void OpenFormRun::StopListening() {
    if (appfw::EventComponent* events = qk::GameEntryBase::Event; events && m_LoadFinishToken != 0)
        events->Unsubscribe(qk::main::UpdateResourceEventArgs::EventId, m_LoadFinishToken);
    m_LoadFinishToken = 0;
}

}  // namespace snake
