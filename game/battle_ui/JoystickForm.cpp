// The joystick form's steering and boosting, its item buttons, its back button and its handlers.
#include "game/battle_ui/JoystickForm.h"

#include <string>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "framework/core/QKNotification.h"
#include "game/battle/GameService.h"
#include "game/battle/PlayerEntity.h"
#include "game/battle_ui/JoystickMath.h"
#include "game/data/ConstantNotification.h"
#include "game/data/SoundExtension.h"
#include "game/data/events/GameStateChangeEventArgs.h"
#include "game/data/events/MenuEventArgs.h"
#include "game/progression/PlayerService.h"
#include "game/sdk/SDKManager.h"
#include "game/ui/FormParts.h"
#include "game/ui/UIExtension.h"
#include "runtime/appfw/event/EventArgsCast.h"
#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/device/Screen.h"
#include "runtime/engine/input/Input.h"
#include "runtime/engine/platform/Engine.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/CanvasScaler.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/events/EventData.h"
#include "runtime/engine/ui/events/EventTrigger.h"
#include "runtime/engine/ui/widgets/Button.h"

namespace qk::main {
namespace {

constexpr int kButtonSound = 201;
constexpr float kDefaultReferenceHeight = 1280.0f;  // the game's canvas scaler's, when none is registered

using FormParts::SetShown;

template <class T>
T* FindPart(engine::Transform& root, const char* path) {
    return FormParts::Find<T>(root, "JoystickForm", path);
}

// Read anew on each call, so a resized window counts at once. Without a screen this is zero, and
// the conversions in JoystickMath then return zero rather than divide by it.
engine::Vector2 ScreenPixels() {
    const engine::Screen* screen = engine::Screen::Current();
    return screen ? engine::Vector2(static_cast<float>(screen->Width()), static_cast<float>(screen->Height()))
                  : engine::Vector2();
}

// Decides only whether the base and the boost marker are drawn; steering and boosting run the same
// with the interface off.
bool InterfaceOn() { return PlayerService::Instance().settingData.EnableInterface; }

}  // namespace

void JoystickForm::ReadFields(engine::TemplateFields& fields) {
    fields.Read("offsetMax", offsetMax);
    fields.Read("joyStickMoveSpeed", joyStickMoveSpeed);
}

void JoystickForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    engine::Transform& root = transform();
    mJoystick = FindPart<engine::RectTransform>(root, "Joystick");
    mJoystick_Center = FindPart<engine::RectTransform>(root, "Joystick/Image_Center");
    mIcon_SpeedUp = FindPart<engine::RectTransform>(root, "BG_SpeedUp");
    mEffect = root.Find("Effect");
    if (!mEffect) QKDebug::Error("JoystickForm: the template has no 'Effect'.");
    mBtn_Back = AddButtonListener("Button_Back", [this] { OnBtnBackClick(); });
    mItemNode = root.Find("ItemNode");
    m_ItemButtonList.clear();
    if (engine::Transform* items = mItemNode.Get()) {
        for (int i = 0; i < static_cast<int>(std::size(ItemGoods)); ++i) {
            // Children are matched to ItemGoods by index. A short "ItemNode" loses only the last
            // buttons, so entry i of the list still belongs to ItemGoods[i].
            if (i < items->ChildCount()) {
                m_ItemButtonList.push_back(std::make_unique<ActiveSkillItem>(items->GetChild(i), ItemGoods[i]));
            } else {
                QKDebug::Error("JoystickForm: 'ItemNode' has no child " + std::to_string(i) + ".");
            }
        }
    } else {
        QKDebug::Error("JoystickForm: the template has no 'ItemNode'.");
    }
    if (engine::Transform* touch = root.Find("TouchArea")) {
        auto& trigger = GetOrAddComponent<engine::EventTrigger>(touch->gameObject());
        trigger.AddListener(engine::EventTriggerType::PointerDown, [this](engine::BaseEventData& e) { OnPointDown(e); });
        trigger.AddListener(engine::EventTriggerType::PointerUp, [this](engine::BaseEventData& e) { OnPointUp(e); });
        trigger.AddListener(engine::EventTriggerType::Drag, [this](engine::BaseEventData& e) { OnDrag(e); });
    } else {
        QKDebug::Error("JoystickForm: the template has no 'TouchArea'; the snake can not be steered.");
    }
    MeasureCanvas();
}

void JoystickForm::MeasureCanvas() {
    // The form stretches over its canvas, so its rectangle is the canvas in canvas units; the scaler's
    // reference height stands in while the form has not been laid out.
    const auto* rect = GetComponent<engine::RectTransform>();
    const engine::Rect size = rect ? rect->GetRect() : engine::Rect{};
    if (size.width > 0.0f && size.height > 0.0f) {
        screenSize = {size.width, size.height};
        return;
    }
    const engine::CanvasScaler* scaler = GameEntryBase::CanvasScaler.Get();
    // Example: a reference height of 1280 on a 1080 x 1920 screen gives 1280 / 1920 x 1080 = 720,
    // so a canvas of 720 x 1280.
    screenSize = JoystickMath::CanvasSize(scaler ? scaler->ReferenceResolution().y : kDefaultReferenceHeight, ScreenPixels());
}

void JoystickForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    FormSubscriptions& subscriptions = Subscriptions();
    subscriptions.Subscribe(GameStateChangeEventArgs::EventId, *this, &JoystickForm::OnGameStateChange);
    subscriptions.Subscribe(InterfaceSettingChangeEventArgs::EventId, *this, &JoystickForm::OnInterfaceSettingChange);
    subscriptions.AddNotification<JoystickForm>(Constant::Notification::EventId_Goods, *this, &JoystickForm::OnEvent);
    // The form is reused between battles, so the last gesture's slots, marker and boost are
    // cleared before anything is shown.
    ReSetData();
    SetShown(mEffect, false);
    // Until the tutorial is done the item buttons and the back button stay hidden, which leaves
    // steering and boosting as the only controls. The items are refreshed just before they show.
    const bool tutorialDone = PlayerService::Instance().GetNoviceGuide();
    if (tutorialDone) RefreshItem();
    SetShown(mItemNode, tutorialDone);
    SetShown(mBtn_Back, tutorialDone);
}

void JoystickForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    // A closed form reports no key boost; a key still held on the next opening counts as a fresh
    // press in OnUpdate.
    m_KeyBoost = false;
}


// Acts only on the change between held and released, by comparing the keys with m_KeyBoost. After
// ReSetData has cleared m_KeyBoost, a key that is still down looks newly pressed and starts the
// boost again on the next update.
void JoystickForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    engine::Engine* running = engine::Engine::Current();
    if (!running) return;
    const engine::Input& input = running->GetInput();
    const bool held = input.GetMouseButton(engine::MouseButton::Right) || input.GetKey(engine::KeyCode::Space);
    if (held == m_KeyBoost) return;
    m_KeyBoost = held;
    if (held) {
        SetShown(mEffect, true);
        // No marker here: a key has no position on the screen, so only the effect and the player's
        // mode change.
        SetBoostMode(true);
    } else if (!Pointers.mInput2) {
        SetShown(mEffect, false);
        SetBoostMode(false);
    }
}

// The mode lives on the player entity, so without a player the call does nothing.
void JoystickForm::SetBoostMode(bool boost) const {
    if (PlayerEntity* player = GameService::Instance().Player.Get()) player->isSpeedUpMode = boost;
}

engine::Vector2 JoystickForm::ToCanvas(engine::Vector2 screen) const {
    return JoystickMath::ToCanvas(screen, screenSize, ScreenPixels());
}

// Used on opening and on the restart of a battle. It writes the fields directly instead of going
// through EndMove and EndSpeedUp, so it works whichever fingers or keys are down.
void JoystickForm::ReSetData() {
    if (engine::RectTransform* marker = mIcon_SpeedUp.Get()) marker->SetAnchoredPosition({});
    SetShown(mIcon_SpeedUp, false);
    SetShown(mEffect, false);
    SetBoostMode(false);
    m_KeyBoost = false;
    if (engine::RectTransform* base = mJoystick.Get()) base->transform().SetLocalPosition({});
    SetShown(mJoystick, false);
    JoystickPos = {};
    // Fingers still on the screen lose their slots: their later drags and ups find none and are
    // ignored until they are lifted and pressed again.
    Pointers.Reset();
    mJoyCenterPos = {};
}

void JoystickForm::OnPointDown(engine::BaseEventData& data) {
    const engine::PointerEventData* pointer = data.AsPointer();
    if (!pointer) return;
    // Down records the finger and tells its role in one step, so a third finger gets None and
    // leaves the two gestures untouched.
    switch (Pointers.Down(pointer->PointerId)) {
        case JoystickSlot::Steer: StartMove(pointer->Position); break;
        case JoystickSlot::Boost: SpeedUp(pointer->Position); break;
        case JoystickSlot::None: break;
    }
}

void JoystickForm::OnPointUp(engine::BaseEventData& data) {
    const engine::PointerEventData* pointer = data.AsPointer();
    if (!pointer) return;
    // Looked up by pointer id, so lifting one finger ends its own gesture only. The End methods
    // free the slot themselves.
    switch (Pointers.SlotOf(pointer->PointerId)) {
        case JoystickSlot::Steer: EndMove(); break;
        case JoystickSlot::Boost: EndSpeedUp(); break;
        case JoystickSlot::None: break;
    }
}

void JoystickForm::OnDrag(engine::BaseEventData& data) {
    const engine::PointerEventData* pointer = data.AsPointer();
    if (!pointer) return;
    // With no player left, the first drag of any finger ends both gestures and frees both slots.
    // The fingers must be pressed again before they steer or boost.
    if (!GameService::Instance().Player) {
        EndMove();
        EndSpeedUp();
        return;
    }
    switch (Pointers.SlotOf(pointer->PointerId)) {
        // Measured in canvas units, as the knob's radius is.
        case JoystickSlot::Steer: ChangePos(ToCanvas(pointer->Position) - ToCanvas(JoystickPos)); break;
        case JoystickSlot::Boost: SpeedUp(pointer->Position); break;
        case JoystickSlot::None: break;
    }
}

// Puts the base under the finger wherever it lands. The pressed point is kept in pixels in
// JoystickPos, from which OnDrag measures. A press alone does not write MoveDir; the first drag
// does.
void JoystickForm::StartMove(engine::Vector2 pos) {
    MeasureCanvas();  // the window may have changed size since the last gesture
    JoystickPos = pos;
    mAnchoredPosition = ToCanvas(pos);
    if (engine::RectTransform* base = mJoystick.Get()) base->SetAnchoredPosition(mAnchoredPosition);
    SetShown(mJoystick, InterfaceOn());
}

// Runs on the press and again on every drag of the boosting finger, so the marker follows the
// finger and the boost mode is set anew each time.
void JoystickForm::SpeedUp(engine::Vector2 pos) {
    if (engine::RectTransform* marker = mIcon_SpeedUp.Get()) marker->SetAnchoredPosition(ToCanvas(pos));
    SetShown(mIcon_SpeedUp, InterfaceOn());
    // The effect shows even with the interface off; only the marker depends on that setting.
    SetShown(mEffect, true);
    SetBoostMode(true);
}

// One steering step: place the knob, let the base follow if it may, then derive the direction from
// where the two ended up. SetJoyCenterPos must come first, because it sets shouldMoveJoystick and
// mJoyStickPos, which the follow step reads.
void JoystickForm::ChangePos(engine::Vector2 offset) {
    SetJoyCenterPos(offset, offsetMax);
    engine::RectTransform* base = mJoystick.Get();
    // The base slides after the finger only while EnableJoystick is off and the finger is past the
    // rim; otherwise it stays where the press put it.
    if (base && !PlayerService::Instance().settingData.EnableJoystick && shouldMoveJoystick) {
        // Example with radius 90 and share 0.5: base at (200, 200), finger 190 to the right. The
        // overshoot is 100, the target (300, 200), and the base moves to (250, 200). The next drag
        // at the same spot has an overshoot of 50 and moves it to (275, 200).
        const engine::Vector2 moved = JoystickMath::FollowStep(base->AnchoredPosition(), mJoyStickPos, joyStickMoveSpeed);
        base->SetAnchoredPosition(moved);
        // JoystickPos has to move with the base, or the next drag would still be measured from the
        // old place and pull the base too far.
        JoystickPos = JoystickMath::ToScreen(moved, screenSize, ScreenPixels());
    }
    const engine::RectTransform* knob = mJoystick_Center.Get();
    // Taken from the positions in the scene, so it is the direction from base to knob with its
    // length normalized: how far the knob is pushed does not matter. It is zero when either part
    // is missing.
    GameService::Instance().MoveDir =
        base && knob ? JoystickMath::MoveDir(knob->transform().Position() - base->transform().Position()) : engine::Vector3();
}

void JoystickForm::SetJoyCenterPos(engine::Vector2 offset, float r) {
    const engine::RectTransform* base = mJoystick.Get();
    const JoystickMath::Knob knob = JoystickMath::SetJoyCenterPos(offset, r, base ? base->AnchoredPosition() : engine::Vector2());
    mJoyCenterPos = knob.Center;
    shouldMoveJoystick = knob.Beyond;
    // Inside the rim the old pull target stays in the field, but ChangePos does not read it while
    // shouldMoveJoystick is false.
    if (knob.Beyond) mJoyStickPos = knob.PullTarget;
    if (engine::RectTransform* center = mJoystick_Center.Get())
        center->transform().SetLocalPosition(engine::Vector3(mJoyCenterPos.x, mJoyCenterPos.y, 0.0f));
}

// Also reached from OnDrag without a player, possibly when no finger steers; repeating it changes
// nothing further.
void JoystickForm::EndMove() {
    SetShown(mJoystick, false);
    JoystickPos = {};
    mJoyCenterPos = {};
    mJoyStickPos = {};
    if (engine::RectTransform* center = mJoystick_Center.Get()) center->transform().SetLocalPosition({});
    // A zero offset lies inside the rim, so the base does not follow, and knob and base coincide,
    // which makes MoveDir zero. The knob must be centred for this.
    ChangePos({});
    Pointers.FreeSteer();
}

void JoystickForm::EndSpeedUp() {
    SetShown(mIcon_SpeedUp, false);
    // Freed before the key check, so that a later release of the key finds no finger and can end
    // the boost itself.
    Pointers.FreeBoost();
    if (m_KeyBoost) return;  // a desktop boost key still holds the boost
    SetShown(mEffect, false);
    SetBoostMode(false);
}

void JoystickForm::RefreshItem() {
    for (const auto& item : m_ItemButtonList) item->Refresh();
}

void JoystickForm::OnBtnBackClick() {
    if (GameEntryBase::Sound) SoundExtension::PlaySoundById(*GameEntryBase::Sound, kButtonSound);
    UIExtension::OpenUIForm(GameEntryBase::UI, UIFormId::BackHomeForm, {});
    SDKManager& sdk = SDKManager::Instance();
    // The parameter dictionary is shared by all events; without the clear, values of an earlier
    // event would be sent with this one.
    sdk.ParameDict.clear();
    sdk.OnEventCount("game_pause_click", sdk.ParameDict);
}

void JoystickForm::OnGameStateChange(appfw::EventSender, const appfw::GameEventArgs& e) {
    const auto* state = appfw::EventArgsAs<GameStateChangeEventArgs>(e, "JoystickForm");
    // LoadingForm fires ReStart once the old battle is cleared, which drops any gesture carried
    // over from it.
    if (state && state->gameState == GameState::ReStart) ReSetData();
}

void JoystickForm::OnInterfaceSettingChange(appfw::EventSender, const appfw::GameEventArgs& e) {
    const auto* change = appfw::EventArgsAs<InterfaceSettingChangeEventArgs>(e, "JoystickForm");
    // Only switching off acts here. Once the interface is on again, the base returns with the next
    // press and the marker with the next press or drag of the boosting finger.
    if (!change || !change->Close) return;
    SetShown(mJoystick, false);
    SetShown(mIcon_SpeedUp, false);
}

void JoystickForm::OnEvent(appfw::EventSender, const QKEventArgs& e) {
    if (e.Id() == Constant::Notification::EventId_Goods) RefreshItem();
}

}  // namespace qk::main
