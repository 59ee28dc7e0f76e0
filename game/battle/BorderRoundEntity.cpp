// The survival circle's show, its reduction, the kill test and its hide.
#include "game/battle/BorderRoundEntity.h"

#include <string>

#include "framework/core/GameEntryBase.h"
#include "game/battle/BaseCharacterEntity.h"
#include "game/battle/GameService.h"
#include "game/data/GameTables.h"
#include "game/data/events/BattleMapEventArgs.h"
#include "game/data/tables/QKSurvivalGameInfo.h"
#include "game/progression/PlayerService.h"
#include "game/battle/BattleTuning.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/appfw/event/EventArgsCast.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/ShaderProperty.h"
#include "runtime/engine/render/SpriteRenderer.h"
#include "runtime/engine/time/Time.h"
#include "runtime/tween/TransformTweens.h"

namespace qk::main {
namespace {

// Runs the survival circle from show to hide. Showing sets both diameters to the full map,
// subscribes to the two safe-area events and enters the circle in the battle service; hiding takes
// this back. The show event only moves and sizes the blue ring. The reduce event starts a tween
// for the red ring's position and stores the sizes between which OnUpdate interpolates. The kill
// test reads the red sprite's position and mBorderSize, so it follows the ring while it moves and
// shrinks.
engine::SpriteRenderer* ChildSprite(engine::Transform& root, const char* name) {
    engine::Transform* child = root.Find(name);
    return child ? child->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
}

// Each circle draws with its own ring material, centred on its object.
void UseRing(engine::SpriteRenderer* sprite) {
    if (!sprite) return;
    engine::Material& material = sprite->GetMaterial();
    material.SetKind(engine::ShaderKind::CircleRing);
    material.SetVector(engine::ShaderProperty::kCenter, engine::Vector4{});
}

}  // namespace

void BorderRoundEntity::OnInit(EntityUserData userData) {
    Entity::OnInit(userData);
    mBgSprite = gameObject().GetComponent<engine::SpriteRenderer>();
    mRedSprite = ChildSprite(transform(), "RedBorder");
    mBlueSprite = ChildSprite(transform(), "BlueBorder");
    // A missing sprite is only logged. The other methods check each sprite before use, and
    // RedCenter falls back on the entity's own position.
    if (!mBgSprite || !mRedSprite || !mBlueSprite)
        engine::Log::Error("BorderRoundEntity: the template '" + EntityAssetName() +
                           "' lacks its picture or the sprite of \"RedBorder\" or \"BlueBorder\".");
    UseRing(mBgSprite.Get());
    UseRing(mRedSprite.Get());
    UseRing(mBlueSprite.Get());
}

void BorderRoundEntity::OnShow(EntityUserData userData) {
    Entity::OnShow(userData);
    const BattleTuning& tuning = BattleTuning::Instance();
    MapCount = static_cast<float>(tuning.MapHorizontalCount);
    // Start, current and target diameter begin equal, so no size from an earlier show survives
    // into this one.
    mBorderSize = targetBorderSize = lastBorderSize = tuning.MapYScale * MapCount;
    needChange = false;
    // The children sit at the entity's origin: the safe area starts on the map centre.
    mTargetCenter = transform().Position();
    for (engine::SpriteRenderer* sprite : {mBgSprite.Get(), mRedSprite.Get(), mBlueSprite.Get()}) {
        if (!sprite) continue;
        // The quad is sized once per show; a reduction changes only the material's radius. A
        // diameter of 1000 gives a quad 7000 wide.
        sprite->SetSize({mBorderSize + offset, mBorderSize + offset});
        sprite->transform().SetPosition(mTargetCenter);
    }
    SetRadius(mBgSprite.Get(), mBorderSize);
    SetRadius(mRedSprite.Get(), mBorderSize);
    SetRadius(mBlueSprite.Get(), targetBorderSize);
    mEvents = GameEntryBase::Event;
    if (mEvents) {
        // The handlers capture a bare this, so both tokens must be handed back before the entity
        // goes away; OnHide does so first.
        mShowToken = mEvents->Subscribe(SafeAreaShowEventArgs::EventId,
                                        [this](appfw::EventSender, const appfw::GameEventArgs&) { OnSafeAreaShow(); });
        mReduceToken = mEvents->Subscribe(SafeAreaReduceEventArgs::EventId,
                                          [this](appfw::EventSender, const appfw::GameEventArgs& args) {
                                              if (const auto* e = appfw::EventArgsAs<SafeAreaReduceEventArgs>(args, "BorderRoundEntity"))
                                                  OnSafeAreaReduce(e->MapCenterPos);
                                          });
    }
    GameService::Instance().RoundBorder = this;
}

void BorderRoundEntity::OnHide(bool isShutdown, EntityUserData userData) {
    Unsubscribe();
    // The tween drives the red child, not this object, and would go on moving it after the hide.
    DOMoveTweener.Kill();
    needChange = false;
    GameService& game = GameService::Instance();
    // The slot is cleared only while it still names this circle, so one that has since taken it
    // over stays registered.
    if (game.RoundBorder.Get() == this) game.RoundBorder = nullptr;
    Entity::OnHide(isShutdown, userData);
}

void BorderRoundEntity::Unsubscribe() {
    if (mEvents) {
        if (mShowToken) mEvents->Unsubscribe(SafeAreaShowEventArgs::EventId, mShowToken);
        if (mReduceToken) mEvents->Unsubscribe(SafeAreaReduceEventArgs::EventId, mReduceToken);
    }
    // Cleared fields make a second call do nothing.
    mEvents = nullptr;
    mShowToken = 0;
    mReduceToken = 0;
}

// Callers pass diameters, the shader takes a radius: 800 becomes 400.
void BorderRoundEntity::SetRadius(engine::SpriteRenderer* sprite, float diameter) const {
    if (sprite) sprite->GetMaterial().SetFloat(engine::ShaderProperty::kRadius, diameter * 0.5f);
}

// The tween moves only the red child while the entity stays put, so the entity's position is wrong
// for the test once a reduction has begun.
engine::Vector3 BorderRoundEntity::RedCenter() const {
    const engine::SpriteRenderer* red = mRedSprite.Get();
    return red ? red->transform().Position() : transform().Position();
}

// Announces the next area on the blue ring alone. targetBorderSize and mTargetCenter keep their
// values until the reduction starts, so CenterPosition still gives the old centre.
void BorderRoundEntity::OnSafeAreaShow() {
    const GameService& game = GameService::Instance();
    const BattleTuning& tuning = BattleTuning::Instance();
    engine::SpriteRenderer* blue = mBlueSprite.Get();
    if (!blue) return;
    blue->transform().SetPosition({game.CurrentMapCenterPos.x, game.CurrentMapCenterPos.y, 0.0f});
    SetRadius(blue, tuning.MapYScale * static_cast<float>(game.CurrentMapHeight));
}

void BorderRoundEntity::OnSafeAreaReduce(engine::Vector3 center) {
    const QKSurvivalGameInfo* row = GameTables::Find<QKSurvivalGameInfo>(GameService::Instance().SurvivalStage);
    // Without a row for the stage nothing is touched, and a reduction already running continues.
    if (!row) return;
    const BattleTuning& tuning = BattleTuning::Instance();
    const float duration = tuning.SafeAreaReduceTime;
    if (engine::SpriteRenderer* red = mRedSprite.Get()) {
        DOMoveTweener.Kill();
        // Linear easing matches the linear diameter in OnUpdate, so position and size progress
        // together.
        DOMoveTweener = tween::Move(red->transform(), center, duration).SetEase(tween::Ease::Linear);
    }
    targetTime = engine::Time::GetTime() + duration;
    // Starting from the current diameter lets a reduction that interrupts another go on without a
    // jump: stopped at 700 on the way from 1000 to 600, the next one starts at 700.
    lastBorderSize = mBorderSize;
    MapCount = row->Height();
    targetBorderSize = tuning.MapYScale * MapCount;
    needChange = true;
    if (engine::SpriteRenderer* blue = mBlueSprite.Get()) blue->transform().SetPosition(center);
    SetRadius(mBlueSprite.Get(), targetBorderSize);
    mTargetCenter = center;
}

void BorderRoundEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (needChange) {
        const float now = engine::Time::GetTime();
        const float duration = BattleTuning::Instance().SafeAreaReduceTime;
        // With 4 s left of 10 the factor is 1 - 0.4 = 0.6, so a circle going from 1000 to 500
        // stands at 700. The check on duration prevents a division by zero; such a reduction ends
        // at once.
        if (now < targetTime && duration > 0.0f) {
            mBorderSize = lastBorderSize + (1.0f - (targetTime - now) / duration) * (targetBorderSize - lastBorderSize);
        } else {
            // The last step assigns the target itself, which leaves no rounding error in the final
            // size.
            mBorderSize = targetBorderSize;
            needChange = false;
        }
        SetRadius(mRedSprite.Get(), mBorderSize);
    }
    // Runs on every update, reducing or not, and after the new diameter is set, so the test uses
    // this frame's size.
    CheckSnakeHitBorder();
}

bool BorderRoundEntity::IsHit(const BaseCharacterEntity& entity) const {
    const engine::GameObject* head = entity.GetSnakeHead();
    // A snake without a head object is tested at its own position.
    const engine::Vector3 h = head ? head->transform().Position() : entity.transform().Position();
    const engine::Vector3 d = h - RedCenter();
    const float radius = mBorderSize * 0.5f;
    // Comparing squares saves the root. The z difference counts as well, so a head at another
    // depth than the red ring measures as farther away.
    return d.x * d.x + d.y * d.y + d.z * d.z > radius * radius;
}

void BorderRoundEntity::CheckSnakeHitBorder() {
    const auto test = [this](BaseCharacterEntity* snake) {
        if (snake && snake->Available() && IsHit(*snake)) snake->Dead();
    };
    // The cast gives null when the id leads to no character, and the test skips null.
    if (appfw::EntityComponent* entities = GameEntryBase::Entity)
        test(dynamic_cast<BaseCharacterEntity*>(entities->GetEntity(PlayerService::Instance().PlayerEntityID)));
    mSnapshot.clear();
    // Dead runs while the list is walked, so the walk uses a copy that changes to mSnakesEntity
    // cannot disturb.
    for (const auto& [id, snake] : GameService::Instance().mSnakesEntity) mSnapshot.push_back(snake);
    for (auto it = mSnapshot.rbegin(); it != mSnapshot.rend(); ++it) test(it->Get());
}

}  // namespace qk::main
