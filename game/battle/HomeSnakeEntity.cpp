// The home-screen snake's show, wander, coin and re-dress rules.
#include "game/battle/HomeSnakeEntity.h"

#include <any>
#include <initializer_list>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKNotification.h"
#include "game/data/ConstantLayer.h"
#include "game/data/ConstantNotification.h"
#include "game/data/events/HomeSnakeEventArgs.h"
#include "game/battle/BattleTuning.h"
#include "game/wardrobe/ModelSnakeRenderChangeEventArgs.h"
#include "game/wardrobe/SkinService.h"
#include "runtime/appfw/event/EventArgsCast.h"
#include "runtime/engine/device/Screen.h"
#include "runtime/engine/math/Random.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/time/Time.h"
#include "runtime/engine/ui/CanvasScaler.h"

namespace qk::main {
namespace {

using Notice = Constant::Notification;
constexpr int kEverything = -1;  // a culling mask of every layer

// Sets one bit per layer number, so layers 0 and 5 give 1 | 32 = 33. A negative id is passed over,
// because shifting by it would be undefined.
int MaskOf(std::initializer_list<int> layers) {
    int mask = 0;
    for (const int layer : layers)
        if (layer >= 0) mask |= 1 << layer;
    return mask;
}

}  // namespace

// Scales the screen's width by reference height over screen height, then takes the margin off at
// each side. A reference of 750 on a 1334 x 750 screen with margin 100 gives x from -1234 to 1234
// and y from -650 to 650. A screen height of zero skips the division.
HomeWanderArea HomeWanderArea::For(float referenceHeight, float screenWidth, float screenHeight, float margin) {
    const float halfWidth = screenHeight > 0.0f ? referenceHeight / screenHeight * screenWidth : 0.0f;
    return {margin - halfWidth, halfWidth - margin, margin - referenceHeight, referenceHeight - margin};
}

void HomeSnakeEntity::OnShow(EntityUserData userData) {
    BaseCharacterEntity::OnShow(userData);
    Subscribe();
    SetCameraMasks(true);
    const engine::Quaternion turned = engine::Quaternion::Euler(0.0f, 0.0f, -90.0f);
    if (engine::GameObject* head = GetSnakeHead()) head->transform().SetLocalRotation(turned);
    // Steering starts from the same turn the head was just given, so the stored rotation and the
    // shown one agree on the first frame.
    RunTimeRotation = turned;
    Dress();
    M_Scale = HomeScale;
    TargetLength = BattleTuning::Instance().PlayerSnakeInitLength;
    isModel = true;
    moveDirection = {1.0f, 0.0f};
    // Forgets a coin left over from an earlier show.
    coinPos = engine::Vector3::Zero();
    // No target is drawn here. A deadline of 0 has already passed by the first StepWander, which
    // then picks one, so the wander area must be set before the first update.
    arriveTime = 0.0f;
    isSpeedUpMode = false;
    SetWanderArea();
    m_IsArrive = false;
}

void HomeSnakeEntity::OnHide(bool isShutdown, EntityUserData userData) {
    BaseCharacterEntity::OnHide(isShutdown, userData);
    Unsubscribe();
    // The masks go back to fixed values, not to ones saved at show: UI layer alone for the UI
    // camera, every layer for the main camera.
    SetCameraMasks(false);
}

// The order matters: the target is settled first, Steer turns it into a direction, and only then
// do the head and the body move. The coin test therefore uses the head's position from before this
// frame's move.
void HomeSnakeEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    BaseCharacterEntity::OnUpdate(elapseSeconds, realElapseSeconds);
    StepWander();
    StepCoin();
    Steer();
    MoveHead(elapseSeconds);
    CtrlBodyAndTailUpdate(elapseSeconds);
}

// Replaces the current target and restarts its time limit, so repeated calls keep the snake
// following the touch. The boost lasts until StepWander draws the next random target.
void HomeSnakeEntity::RefreshTargetPos(engine::Vector3 pos) {
    m_Target = pos;
    isSpeedUpMode = true;
    m_IsArrive = false;
    arriveTime = engine::Time::GetTime() + GiveUpSeconds;
}

// Runs at show only, so a screen size that changes later is taken up at the next show. Without a
// screen both sizes count as 0.
void HomeSnakeEntity::SetWanderArea() {
    const engine::Screen* screen = engine::Screen::Current();
    const float width = screen ? static_cast<float>(screen->Width()) : 0.0f;
    const float height = screen ? static_cast<float>(screen->Height()) : 0.0f;
    // Without a canvas scaler the canvas is the screen itself.
    const engine::CanvasScaler* scaler = GameEntryBase::CanvasScaler.Get();
    const float reference = scaler ? scaler->ReferenceResolution().y : height;
    const HomeWanderArea area = HomeWanderArea::For(reference, width, height, m_ScreenSizeOffset);
    m_MinPosX = area.MinX;
    m_MaxPosX = area.MaxX;
    m_MinPosY = area.MinY;
    m_MaxPosY = area.MaxY;
}

// Arrival takes two frames: one sets m_IsArrive, the next draws a new target and ends the boost.
// The time limit keeps the snake from chasing a point it can't reach: a target drawn at second 30
// is dropped once the time is past 40.
void HomeSnakeEntity::StepWander() {
    engine::GameObject* head = GetSnakeHead();
    if (m_IsArrive || engine::Time::GetTime() > arriveTime) {
        arriveTime = engine::Time::GetTime() + GiveUpSeconds;
        isSpeedUpMode = false;
        const float x = engine::Random::Range(m_MinPosX, m_MaxPosX);
        const float y = engine::Random::Range(m_MinPosY, m_MaxPosY);
        m_Target = {x, y, 0.0f};
        m_IsArrive = false;
    } else if (head && (head->transform().Position() - m_Target).Magnitude() < ArriveDistance) {
        m_IsArrive = true;
    }
}

void HomeSnakeEntity::StepCoin() {
    engine::GameObject* head = GetSnakeHead();
    if (!head || coinPos == engine::Vector3::Zero()) return;
    // Compares squares to spare the root. An offset of (60, 80) gives exactly 10000 and does not
    // count yet.
    if ((head->transform().Position() - coinPos).SqrMagnitude() >= CoinReachSquared) return;
    // Cleared before the notice goes out, so that a new coin placed by a listener in direct reply
    // is not wiped, and the same coin is not eaten twice.
    coinPos = engine::Vector3::Zero();
    PlayExpressionByType(ExpressionSceneType::Eat);
    QKNotification::Push(this, Notice::EventId_Home, Notice::HomeCoinEat);
}

void HomeSnakeEntity::Steer() {
    engine::GameObject* head = GetSnakeHead();
    if (!head) return;
    const engine::Vector3 d = m_Target - head->transform().Position();
    const float length = d.Magnitude();
    // Scales the offset to length 1: a target (30, 40) away is 50 units off and gives (0.6, 0.8).
    // On top of the target the direction becomes zero instead of dividing by almost nothing.
    moveDirection = length > 0.00001f ? engine::Vector2{d.x / length, d.y / length} : engine::Vector2{};
    RotateToDirection(moveDirection, false);
}

// Copies the skin record into the entity, so later reads don't depend on the service's pointer.
// When no record is found, the previous copy and colours stay untouched.
bool HomeSnakeEntity::TakeWornSkin() {
    SkinService& skins = SkinService::Instance();
    const NewShowSnakeSkinData* worn = skins.GetSkinDataById(skins.SnakeSkinData().mSkinId);
    if (!worn) return false;
    mShowSnakeSkinData = *worn;
    SetColorList(mShowSnakeSkinData.GetColorList());
    return true;
}

void HomeSnakeEntity::Dress() {
    // Without a worn look the snake keeps the default colour and shows the chosen eyes and mouth.
    const bool worn = TakeWornSkin();
    // The worn test comes first because mShowSnakeSkinData may still hold the skin of an earlier
    // show, which must not supply an expression, head or tail now.
    m_ExpressionId = worn ? mShowSnakeSkinData.GetExpressionId() : 0;
    ShowInitHeadAndTail(worn && mShowSnakeSkinData.HasHead(), worn && mShowSnakeSkinData.HasTail());
    LoadFaceOrStaticParts(m_ExpressionId, ExpressionType::NormalExpression);
}

void HomeSnakeEntity::ReDress() {
    // TakeWornSkin has already overwritten the old skin data, so m_ExpressionId is what still
    // tells which expression the snake was wearing.
    if (TakeWornSkin()) RedressAs(mShowSnakeSkinData, m_ExpressionId);
}

void HomeSnakeEntity::SetCameraMasks(bool shown) {
    const Constant::Layer::Ids& ids = Constant::Layer::LayerIds();
    const int snakeLayers = MaskOf({ids.SnakeBodyLayerId, ids.DefaultLayerId});
    // Head and tail layers are taken from the main camera but not added to the UI camera's mask.
    // With default 0, UI 5, body 8, head 9 and tail 10, the UI camera gets 1 + 32 + 256 = 289 and
    // the main camera everything except 1 + 256 + 512 + 1024 = 1793.
    const int hiddenFromMain = snakeLayers | MaskOf({ids.SnakeHeadLayerId, ids.SnakeTailLayerId});
    if (engine::Camera* ui = GameEntryBase::UICamera.Get())
        ui->SetCullingMask(shown ? snakeLayers | MaskOf({ids.UILayerId}) : MaskOf({ids.UILayerId}));
    if (engine::Camera* main = GameEntryBase::MainCamera.Get())
        main->SetCullingMask(shown ? ~hiddenFromMain : kEverything);
}

void HomeSnakeEntity::OnHomeSnakeNotice(appfw::EventSender, const QKEventArgs& e) {
    if (e.EventType != Notice::HomeCoinCreate) return;
    // The pointer form of any_cast gives null for another payload type instead of throwing, so
    // such a notice leaves the coin as it was. A valid one replaces the coin already out.
    if (const auto* position = std::any_cast<engine::Vector3>(&e.UserData)) coinPos = *position;
}

void HomeSnakeEntity::OnWardrobeNotice(appfw::EventSender, const QKEventArgs& e) {
    if (e.EventType == Notice::ResetHomeSnake) {
        ReDress();
    } else if (e.EventType == Notice::UseDecorate) {
        if (const int* id = std::any_cast<int>(&e.UserData)) ShowDecorate(*id);
    }
}

void HomeSnakeEntity::Subscribe() {
    QKNotification::AddNotification<HomeSnakeEntity>(Notice::EventId_HomeSnake, *this,
                                                     &HomeSnakeEntity::OnHomeSnakeNotice);
    QKNotification::AddNotification<HomeSnakeEntity>(Notice::EventId_WardrobeForm, *this,
                                                     &HomeSnakeEntity::OnWardrobeNotice);
    // The component is remembered so that Unsubscribe hands the tokens back to the one that issued
    // them. Without it the two notification channels still work and both tokens stay 0.
    mEvents = GameEntryBase::Event;
    if (!mEvents) return;
    m_RenderToken = HideOnRenderChange(*mEvents);
    // The handler captures this, so it must be removed at hide, before the entity can go away.
    m_LengthToken = mEvents->Subscribe(
        HomeSnakeLengthUpdateEventArgs::EventId, [this](appfw::EventSender, const appfw::GameEventArgs& args) {
            if (const auto* e = appfw::EventArgsAs<HomeSnakeLengthUpdateEventArgs>(args, "HomeSnakeEntity"))
                TargetLength = e->Length;
        });
}

void HomeSnakeEntity::Unsubscribe() {
    QKNotification::RemoveNotification<HomeSnakeEntity>(Notice::EventId_HomeSnake, *this,
                                                        &HomeSnakeEntity::OnHomeSnakeNotice);
    QKNotification::RemoveNotification<HomeSnakeEntity>(Notice::EventId_WardrobeForm, *this,
                                                        &HomeSnakeEntity::OnWardrobeNotice);
    // A token of 0 means nothing was subscribed. Clearing the pointer and tokens afterwards makes
    // a second call harmless on the event side.
    if (mEvents) {
        if (m_RenderToken) mEvents->Unsubscribe(ModelSnakeRenderChangeEventArgs::EventId, m_RenderToken);
        if (m_LengthToken) mEvents->Unsubscribe(HomeSnakeLengthUpdateEventArgs::EventId, m_LengthToken);
    }
    mEvents = nullptr;
    m_RenderToken = 0;
    m_LengthToken = 0;
}

}  // namespace qk::main
