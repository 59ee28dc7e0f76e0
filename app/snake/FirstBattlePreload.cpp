// Reading the guided first battle's forms once loading finished.
#include "app/snake/FirstBattlePreload.h"

#include "app/snake/FormPreload.h"
#include "framework/core/GameEntryBase.h"
#include "game/data/events/UpdateResourceEventArgs.h"

namespace snake {
namespace {

using qk::main::UIFormId;

// Start subscribes to the resource update event, and the first LoadResourceFinish reads these four
// forms and ends the subscription, so the read happens once. The token ties Start, the handler and
// OnDestroy together.
constexpr UIFormId kFirstBattleForms[] = {UIFormId::LoadingForm, UIFormId::BattleForm, UIFormId::JoystickForm,
                                          UIFormId::GuideForm};

}  // namespace

void FirstBattlePreload::Start() {
    appfw::EventComponent* events = qk::GameEntryBase::Event;
    if (!events) return;
    m_LoadFinishToken = events->Subscribe(
        qk::main::UpdateResourceEventArgs::EventId, [this](appfw::EventSender, const appfw::GameEventArgs& e) {
            const auto& update = static_cast<const qk::main::UpdateResourceEventArgs&>(e);
            // Other update types leave the subscription in place for the finish still to come.
            if (update.EventType != qk::main::UpdateResourceEventType::LoadResourceFinish) return;
            PreloadFormTemplates(kFirstBattleForms);
            StopListening();
        });
}

void FirstBattlePreload::OnDestroy() { StopListening(); }

// Called from the handler and again from OnDestroy; zeroing the token makes the second call do
// nothing. The handler captures this, so it must not stay subscribed after destruction.
void FirstBattlePreload::StopListening() {
    if (appfw::EventComponent* events = qk::GameEntryBase::Event; events && m_LoadFinishToken != 0)
        events->Unsubscribe(qk::main::UpdateResourceEventArgs::EventId, m_LoadFinishToken);
    m_LoadFinishToken = 0;
}

}  // namespace snake
