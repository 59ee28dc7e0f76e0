// A wall's show (length, mask, collider, slot), its move and resize on a safe-area reduction, its kill
// on head contact and its hide.
#include "game/battle/BorderEntity.h"

#include <algorithm>

#include "framework/core/GameEntryBase.h"
#include "game/battle/BaseCharacterEntity.h"
#include "game/battle/GameService.h"
#include "game/battle/ContactOwners.h"
#include "game/data/GameTables.h"
#include "game/data/entities/ArenaEntityData.h"
#include "game/data/events/BattleMapEventArgs.h"
#include "game/data/tables/QKSurvivalGameInfo.h"
#include "game/battle/BattleTuning.h"
#include "runtime/appfw/event/EventArgsCast.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/physics/BoxCollider2D.h"
#include "runtime/engine/render/SpriteRenderer.h"
#include "runtime/engine/time/Time.h"
#include "runtime/tween/TransformTweens.h"

namespace qk::main {
namespace {

// The transform's scale along the sprite's length axis; a flat one counts as 1 so sizes stay finite.
float LengthScale(const engine::Transform& transform) {
    const float scale = transform.LocalScale().y;
    return scale > 0.0f ? scale : 1.0f;
}

}  // namespace

// Maps the wall to its slot in GameService's Border: horizontal walls take 0 (positive direction)
// or 1, vertical ones 2 or 3. Without wall data it is -1, which must be ruled out before the value
// is used as an index.
int BorderEntity::GetIndex() const {
    if (!m_BorderEntityData) return -1;
    const bool positive = m_BorderEntityData->ReduceDirection > 0;
    if (m_BorderEntityData->Horizontal) return positive ? 0 : 1;
    return positive ? 2 : 3;
}

void BorderEntity::OnInit(EntityUserData userData) {
    Entity::OnInit(userData);
    srBorder = gameObject().GetComponent<engine::SpriteRenderer>();
    boxCollider = gameObject().GetComponent<engine::BoxCollider2D>();
    if (engine::Transform* mask = transform().Find("Mask")) srMask = mask->gameObject().GetComponent<engine::SpriteRenderer>();
    // A lacking part is only reported here; the later methods test each reference again and skip
    // what is absent.
    if (!srBorder || !boxCollider || !srMask)
        engine::Log::Error("BorderEntity: the wall template '" + EntityAssetName() +
                           "' lacks its picture, its box collider or the sprite of its child \"Mask\".");
}

void BorderEntity::OnShow(EntityUserData userData) {
    Entity::OnShow(userData);
    m_BorderEntityData = dynamic_cast<const BorderEntityData*>(GetEntityData());
    // Returning here leaves the wall without a subscription or a slot, and GetIndex keeps giving
    // -1, so OnHide has no slot to clear.
    if (!m_BorderEntityData) {
        engine::Log::Error("BorderEntity: shown without wall data; the wall stays out of the battle service.");
        return;
    }
    const BattleTuning& tuning = BattleTuning::Instance();
    const bool horizontal = m_BorderEntityData->Horizontal;
    MapCount = static_cast<float>(horizontal ? tuning.MapHorizontalCount : tuning.MapVerticalCount);
    // With the default tuning this is 1024 * 15 = 15360 u, the full side of the map.
    const float length = (horizontal ? tuning.MapXScale : tuning.MapYScale) * MapCount;
    engine::SpriteRenderer* border = srBorder.Get();
    if (border) {
        // The sprite's size is in local units, so the world length is divided by the transform's
        // scale: 15360 u at scale 2 becomes 7680. The thickness in x stays as the template has it.
        border->SetSize({border->Size().x, length / LengthScale(transform())});
        // The mask is a child, so the wall's scale already reaches it. Its length starts from the
        // wall's local size and is divided by the mask's own scale only.
        if (engine::SpriteRenderer* mask = srMask.Get())
            mask->SetSize({mask->Size().x, offset + border->Size().y / LengthScale(mask->transform())});
        // The collider copies the picture's size so that the deadly area matches the wall that is
        // drawn.
        if (engine::BoxCollider2D* collider = boxCollider.Get()) collider->SetSize(border->Size());
    }
    needChange = false;
    // The event manager is remembered so that Unsubscribe goes to the same one that issued the
    // token.
    mEvents = GameEntryBase::Event;
    // The handler captures this as a plain pointer, so the subscription must end when the wall is
    // hidden; OnHide sees to that.
    if (mEvents)
        mReduceToken = mEvents->Subscribe(SafeAreaReduceEventArgs::EventId, [this](appfw::EventSender, const appfw::GameEventArgs& args) {
            if (const auto* e = appfw::EventArgsAs<SafeAreaReduceEventArgs>(args, "BorderEntity")) OnSafeAreaReduce(e->MapCenterPos);
        });
    // The index cannot be -1 here, as the missing-data case has returned above.
    GameService::Instance().Border[static_cast<std::size_t>(GetIndex())] = this;
}

// Clearing both members makes a second call do nothing.
void BorderEntity::Unsubscribe() {
    if (mEvents && mReduceToken) mEvents->Unsubscribe(SafeAreaReduceEventArgs::EventId, mReduceToken);
    mEvents = nullptr;
    mReduceToken = 0;
}

// Starts two changes that run over SafeAreaReduceTime: a tween slides the wall to the new edge,
// and OnUpdate brings its sizes to the new length. If the stage has no row or a part is absent, it
// returns before changing anything.
void BorderEntity::OnSafeAreaReduce(engine::Vector3 center) {
    const QKSurvivalGameInfo* row = GameTables::Find<QKSurvivalGameInfo>(GameService::Instance().SurvivalStage);
    engine::SpriteRenderer* border = srBorder.Get();
    engine::SpriteRenderer* mask = srMask.Get();
    if (!row || !m_BorderEntityData || !border || !mask) return;
    const BattleTuning& tuning = BattleTuning::Instance();
    const bool horizontal = m_BorderEntityData->Horizontal;
    // Half the area lies on either side of the center. For direction 1 and a height of 10 tiles, a
    // horizontal wall goes 10 * 0.5 * 1024 = 5120 u above it.
    const auto side = static_cast<float>(m_BorderEntityData->ReduceDirection) * 0.5f;
    const engine::Vector3 target = horizontal ? engine::Vector3(center.x, center.y + row->Height() * side * tuning.MapYScale, 0.0f)
                                              : engine::Vector3(center.x + row->Width() * side * tuning.MapXScale, center.y, 0.0f);
    // An earlier slide has to stop first, or two tweens would move the same transform.
    DOMoveTweener.Kill();
    DOMoveTweener = tween::Move(transform(), target, tuning.SafeAreaReduceTime).SetEase(tween::Ease::Linear);
    targetTime = engine::Time::GetTime() + tuning.SafeAreaReduceTime;
    // The length follows the other dimension than the position does: a horizontal wall is placed
    // by the area's height but is as long as its width.
    MapCount = horizontal ? row->Width() : row->Height();
    // Starting from the sizes shown now lets a reduction that arrives during an earlier resize
    // carry on without a jump.
    lastBorderSize = border->Size();
    lastMaskSize = mask->Size();
    const float scale = horizontal ? tuning.MapXScale : tuning.MapYScale;
    targetBorderSize = {lastBorderSize.x, scale * MapCount / LengthScale(transform())};
    // Computed from the wall's target length, not its present one, so that mask and wall finish
    // together.
    targetMaskSize = {lastMaskSize.x, offset + targetBorderSize.y / LengthScale(mask->transform())};
    needChange = true;
}

// Sets the sizes at share t of the way, from the last ones at 0 to the targets at 1. The collider
// is set after the picture because it copies the picture's new size.
void BorderEntity::ApplySizes(float t) {
    engine::SpriteRenderer* border = srBorder.Get();
    engine::SpriteRenderer* mask = srMask.Get();
    if (border) border->SetSize(lastBorderSize + (targetBorderSize - lastBorderSize) * t);
    if (mask) mask->SetSize(lastMaskSize + (targetMaskSize - lastMaskSize) * t);
    if (engine::BoxCollider2D* collider = boxCollider.Get(); collider && border) collider->SetSize(border->Size());
}

void BorderEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!needChange) return;
    const float now = engine::Time::GetTime();
    const float duration = BattleTuning::Instance().SafeAreaReduceTime;
    // The duration test keeps the division valid; a zero duration goes straight to the final
    // sizes. With 5 of 20 s left the share is 1 - 5 / 20 = 0.75.
    if (now < targetTime && duration > 0.0f) {
        ApplySizes(std::clamp(1.0f - (targetTime - now) / duration, 0.0f, 1.0f));
    } else {
        // The closing call with exactly 1 lands on the target sizes, whatever share the last frame
        // had reached.
        ApplySizes(1.0f);
        needChange = false;
    }
}

// The event and the tween are stopped first so that neither acts on a hidden wall. The wall data
// is dropped only after the slot is handled, because GetIndex reads it.
void BorderEntity::OnHide(bool isShutdown, EntityUserData userData) {
    Unsubscribe();
    DOMoveTweener.Kill();
    needChange = false;
    if (const int slot = GetIndex(); slot >= 0) {
        auto& held = GameService::Instance().Border[static_cast<std::size_t>(slot)];
        // The slot is cleared only while it still holds this wall; another wall shown for the same
        // side may have taken it over.
        if (held.Get() == this) held = nullptr;
    }
    m_BorderEntityData = nullptr;
    Entity::OnHide(isShutdown, userData);
}

void BorderEntity::OnTriggerEnter2D(engine::Collider2D& other) {
    // Only a collider registered as a snake's head yields a snake, so a body segment touching the
    // wall kills nobody.
    if (BaseCharacterEntity* snake = ContactOwners::Find<ContactKind::SnakeHead>(other)) snake->Dead();
}

}  // namespace qk::main
