// Placing a floating number under its parent and its flight.
#include "game/battle/NumberEntiy.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/core/GameEntryBase.h"
#include "game/battle/BattleTuning.h"
#include "game/battle/NumberData.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/math/Random.h"
#include "runtime/engine/render/Camera.h"
#include "runtime/engine/ui/Canvas.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/RectTransformUtility.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/tween/TransformTweens.h"
#include "runtime/tween/TweenManager.h"
#include "runtime/tween/UITweens.h"

namespace qk::main {
namespace {

// The anchored position (centre anchors) under `parent` of a world point seen by the main camera: the
// camera's screen pixels taken into the parent's local units, so a scaled canvas places it right too.
engine::Vector2 AnchoredPositionOf(const engine::RectTransform& parent, engine::Vector3 worldPos) {
    // With no main camera, or when the screen point can't be converted, the result is zero, which
    // under centre anchors is the middle of the parent.
    const engine::Camera* camera = GameEntryBase::MainCamera.Get();
    if (!camera) return {};
    const engine::Vector3 screen = camera->WorldToScreenPoint(worldPos);
    const engine::Canvas* canvas = parent.gameObject().GetComponentInParent<engine::Canvas>();
    const engine::Camera* eventCamera = canvas ? canvas->EventCamera() : nullptr;
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, {screen.x, screen.y}, eventCamera,
                                                                          local))
        return {};
    // The local point is measured from the parent's pivot, while a centre-anchored position is
    // measured from its middle. With a rectangle 1000 wide and its pivot on the left edge, the
    // centre lies at x 500, so local x 700 becomes 200.
    return local - parent.GetRect().Center();
}

}  // namespace

void NumberEntiy::OnInit(EntityUserData userData) {
    Entity::OnInit(userData);
    const engine::Transform* text = transform().Find("ScoreHintText");
    m_ScoreHintText = text ? text->gameObject().GetComponent<engine::Text>() : nullptr;
}

int NumberEntiy::MostInFlight() {
    // The floor of 0.05 s also keeps a zero interval out of the division below. An interval of 0.3
    // s gives ceil(3.33) = 4, plus 1, doubled: 10 numbers. At the floor it is 42.
    const float hintInterval = std::max(BattleTuning::Instance().UIScoreHintInterval, 0.05f);
    return 2 * (static_cast<int>(std::ceil(FlightSeconds / hintInterval)) + 1);
}

void NumberEntiy::OnShow(EntityUserData userData) {
    Entity::OnShow(userData);
    m_NumberData = dynamic_cast<NumberData*>(GetEntityData());
    if (!m_NumberData) return;
    engine::Transform* parent = m_NumberData->mParent.Get();
    auto* rect = GetComponent<engine::RectTransform>();
    const auto* parentRect = parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !parentRect) {
        engine::Log::Error("NumberEntiy: the number or its parent is no UI object; it is not shown.");
        return;
    }
    // The parent has to be set before the anchored position, which counts from that parent.
    transform().SetParent(parent, false);
    // First under the HUD, so that its panels and hints (the bottom hint) draw over a number in flight.
    transform().SetAsFirstSibling();
    // Times can only lengthen the flight: 2 gives 400 units, 0.5 still gives 200.
    m_Radius = std::max(MinRadius, m_NumberData->Times * MinRadius);
    if (engine::Text* text = m_ScoreHintText.Get()) text->SetText(m_NumberData->HintStr);

    const engine::Vector2 start = AnchoredPositionOf(*parentRect, m_NumberData->WorldPos);
    rect->SetAnchoredPosition(start);
    // The growth tween runs from the current scale to 1, so the scale must be zero before it
    // starts.
    transform().SetLocalScale(engine::Vector3::Zero());
    const float degrees = m_DirArray[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(m_DirArray.size())))];
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    // An angle of 30 degrees at radius 200 puts the target about 173 to the right of the start and
    // 100 above it.
    const engine::Vector2 target = start + engine::Vector2(std::cos(radians), std::sin(radians)) * m_Radius;
    tween::Scale(transform(), 1.0f, FlightSeconds);
    // The callback holds the entity id rather than this object, and looks it up again when the
    // flight ends, because the number may have been hidden by then.
    const int id = EntityId();
    tween::AnchorPos(*rect, target, FlightSeconds).OnComplete([id] {
        if (appfw::EntityComponent* entities = GameEntryBase::Entity; entities && entities->HasEntity(id))
            entities->HideEntity(id);
    });
}

void NumberEntiy::OnHide(bool isShutdown, EntityUserData userData) {
    // Scale runs on the transform and the flight on the RectTransform, so the tweens of both are
    // ended. A flight left running after an early hide would still reach its callback and hide
    // whatever is shown under that id by then.
    tween::KillTweens(transform());
    if (tween::TweenManager* tweens = tween::TweenManager::Current())
        if (const auto* rect = GetComponent<engine::RectTransform>()) tweens->KillAll(rect->Id());
    Entity::OnHide(isShutdown, userData);
}

void NumberEntiy::OnRecycle() {
    // The payload belongs to the number only while it is shown, so the pointer must not outlive
    // the recycling.
    m_NumberData = nullptr;
    Entity::OnRecycle();
}

}  // namespace qk::main
