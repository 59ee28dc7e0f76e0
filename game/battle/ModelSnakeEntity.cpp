// The showcase snake's show, swim, camera hand-over and its answers to the wardrobe's previews.
#include "game/battle/ModelSnakeEntity.h"

#include <any>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKNotification.h"
#include "game/battle/BattleTuning.h"
#include "game/battle/ModelCameraFollowCtrl.h"
#include "game/battle/SnakeBodyEntity.h"
#include "game/data/ConstantNotification.h"
#include "game/data/entities/SnakeEntityData.h"
#include "game/progression/PlayerService.h"
#include "game/wardrobe/ModelSnakeRenderChangeEventArgs.h"
#include "game/wardrobe/SkinService.h"

namespace qk::main {
namespace {

using Notice = Constant::Notification;

}  // namespace

// Swings direction.y between the two limits, with factor carrying the sense of travel from call to
// call. The limit is tested before the step, so y can pass it by less than one step: with maxShake
// 0.5 and step 0.2, y goes 0.4, 0.6, then the factor flips and it returns to 0.4.
void ModelSnakeEntity::StepWiggle(engine::Vector2& direction, int& factor, float maxShake, float step) {
    if (direction.y >= maxShake) {
        factor = -1;
    } else if (direction.y <= -maxShake) {
        factor = 1;
    }
    direction.y += step * static_cast<float>(factor);
}

void ModelSnakeEntity::OnShow(EntityUserData userData) {
    BaseCharacterEntity::OnShow(userData);
    Subscribe();
    // Minus 90 degrees about z turns the up axis to +x, the same way as the moveDirection set at
    // the end of the show.
    const engine::Quaternion facingRight = engine::Quaternion::Euler(0.0f, 0.0f, -90.0f);
    if (engine::GameObject* head = GetSnakeHead()) head->transform().SetLocalRotation(facingRight);
    RunTimeRotation = facingRight;

    SkinService& skins = SkinService::Instance();
    const auto* data = dynamic_cast<const ModelSnakeEntityData*>(GetEntityData());
    // A positive id in the entity data wins; with zero, a negative id or data of another type, the
    // skin id held by the skin service is used.
    const int skinId = data && data->mSkinId > 0 ? data->mSkinId : skins.SnakeSkinData().mSkinId;
    // Without a look (logged by the service) the snake keeps the default colour and face.
    if (const NewShowSnakeSkinData* look = skins.GetSkinDataById(skinId)) mShowSnakeSkinData = *look;
    SetColorList(mShowSnakeSkinData.GetColorList());
    m_ExpressionId = mShowSnakeSkinData.GetExpressionId();
    ShowInitHeadAndTail(mShowSnakeSkinData.HasHead(), mShowSnakeSkinData.HasTail());
    LoadFaceOrStaticParts(m_ExpressionId, ExpressionType::NormalExpression);

    TargetLength = BattleTuning::Instance().SnakeModelLength;
    trunFactor = 1;
    isModel = true;
    moveDirection = {1.0f, 0.0f};
    Reactions().ShowLeftOnly(*this);
}

void ModelSnakeEntity::OnHide(bool isShutdown, EntityUserData userData) {
    BaseCharacterEntity::OnHide(isShutdown, userData);
    // The camera's target is a segment of this snake, so it is let go here. Clearing canFollow
    // also matters for the next show, because StartFollowing does nothing while it is set.
    if (ModelCameraFollowCtrl* camera = CameraFollow()) {
        camera->canFollow = false;
        camera->SetPlayer(nullptr);
    }
    Unsubscribe();
    // OnShow assigns a look only when its lookup succeeds, so without this reset a failed lookup
    // would show the previous skin again.
    mShowSnakeSkinData = {};
}

void ModelSnakeEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    BaseCharacterEntity::OnUpdate(elapseSeconds, realElapseSeconds);
    // Tried on every update, since the body may not have its full length yet; once the camera
    // follows, the call returns early.
    StartFollowing();
    RotateToDirection(moveDirection, false);
    const BattleTuning& tuning = BattleTuning::Instance();
    // The rotation above used the direction as it was before this step, so a new wiggle value
    // turns the snake on the next update.
    StepWiggle(moveDirection, trunFactor, tuning.SnakeModelMaxShake, tuning.SnakeModelShakeSpeed);
    MoveHead(elapseSeconds);
    CtrlBodyAndTailUpdate(elapseSeconds);
}

ModelCameraFollowCtrl* ModelSnakeEntity::CameraFollow() {
    return ModelCameraFollowCtrl::Of(PlayerService::Instance().ModelCamera());
}

void ModelSnakeEntity::StartFollowing() {
    ModelCameraFollowCtrl* camera = CameraFollow();
    const SnakeBodyChain& body = Body();
    if (!camera || camera->canFollow || body.Count() != BattleTuning::Instance().SnakeModelLength) return;
    // The middle of the full body stays in the picture as the snake swims on.
    SnakeBodyEntity* middle = body.Segment(body.Count() / 2);
    // canFollow is still false here, so a missing segment only delays the hand-over to a later
    // update. A body of 9 asks for segment 4.
    if (!middle) return;
    camera->canFollow = true;
    camera->SetPlayer(&middle->transform());
}

// An unknown skin id leaves the present look alone. The current expression id is passed on rather
// than the new skin's own, so a face picked earlier outlasts a change of skin.
void ModelSnakeEntity::WearPreviewedSkin() {
    const NewShowSnakeSkinData* look = SkinService::Instance().GetSkinDataById(SkinService::Instance().mShowSkinId);
    if (!look) return;
    mShowSnakeSkinData = *look;
    RedressAs(mShowSnakeSkinData, m_ExpressionId);
}

// Only the colours change: mShowSnakeSkinData stays that of the last skin, and ChangeSelectFace
// still asks it whether there is a head.
void ModelSnakeEntity::WearScratchColours() {
    // Animated parts already loaded for the previous skin stay until the next skin replaces them.
    SetColorList(SkinService::Instance().TempSkin);
    ChangeColorOrSkin(false, false);
}

// The argument is the expression type; the face id comes from the skin service. A skin with its
// own head keeps it and changes only its expression. Otherwise parts are loaded only for a
// different id: going from face 3 to 5 loads, choosing 3 again does not.
void ModelSnakeEntity::ChangeSelectFace(int type) {
    const auto expression = static_cast<ExpressionType>(type);
    if (!mShowSnakeSkinData.HasHead()) {
        const int faceId = SkinService::Instance().mSelectFaceId;
        if (faceId != m_ExpressionId) {
            m_ExpressionId = faceId;
            LoadFaceAndTail(faceId, expression);
        }
    }
    ChangeExpressionType(expression);
}

void ModelSnakeEntity::ChangeReactionGroup(int groupId) {
    LoadReactionGroup(groupId);
    Reactions().StartEmotes(*this);
}

void ModelSnakeEntity::StopReactions() { Reactions().StopEmotes(*this); }

void ModelSnakeEntity::OnWardrobeNotice(appfw::EventSender, const QKEventArgs& e) {
    // The pointer form of any_cast gives null instead of throwing when the payload is not exactly
    // an int. Notices that need a number are then ignored, while the skin and colour ones still
    // work, as they read their choice from the skin service.
    const int* number = std::any_cast<int>(&e.UserData);
    if (e.EventType == Notice::SelectSkin || e.EventType == Notice::ChangeSkin) {
        WearPreviewedSkin();
    } else if (e.EventType == Notice::CustomizeSkin) {
        WearScratchColours();
    } else if (e.EventType == Notice::ChangeSelectFace) {
        if (number) ChangeSelectFace(*number);
    } else if (e.EventType == Notice::SelectDecorate) {
        if (number) ShowDecorate(*number);
    } else if (e.EventType == Notice::SelectReactionGroup) {
        if (number) ChangeReactionGroup(*number);
    } else if (e.EventType == Notice::ChangeTag && number) {
        // Opening the reaction page plays the group of the service's current skin data, not the
        // one last previewed; a change to another page stops the emotes.
        if (*number == ReactionPage) {
            ChangeReactionGroup(SkinService::Instance().SnakeSkinData().mReactionGroupId);
        } else {
            StopReactions();
        }
    }
}

void ModelSnakeEntity::Subscribe() {
    QKNotification::AddNotification<ModelSnakeEntity>(Notice::EventId_WardrobeForm, *this,
                                                      &ModelSnakeEntity::OnWardrobeNotice);
    // The component is remembered so that Unsubscribe returns the token to the same one that
    // issued it.
    mEvents = GameEntryBase::Event;
    if (!mEvents) return;
    m_RenderToken = HideOnRenderChange(*mEvents);
}

// Mirrors Subscribe. The wardrobe notice is removed even when there was no event component, and
// clearing the pointer and token keeps a repeated call from unsubscribing the render event twice.
void ModelSnakeEntity::Unsubscribe() {
    QKNotification::RemoveNotification<ModelSnakeEntity>(Notice::EventId_WardrobeForm, *this,
                                                         &ModelSnakeEntity::OnWardrobeNotice);
    if (mEvents && m_RenderToken) mEvents->Unsubscribe(ModelSnakeRenderChangeEventArgs::EventId, m_RenderToken);
    mEvents = nullptr;
    m_RenderToken = 0;
}

}  // namespace qk::main
