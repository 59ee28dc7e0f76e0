// The round mini map's circle masks and its buff marks clipped to the map's circle.
#include "game/battle_ui/MiniMapRoundForm.h"

#include <cstdio>
#include <string>

#include "framework/core/QKDebug.h"
#include "game/battle/BorderRoundEntity.h"
#include "game/battle/GameService.h"
#include "game/battle/PlayerEntity.h"
#include "game/battle_ui/MiniMapCircle.h"
#include "game/battle_ui/MiniMapGeometry.h"
#include "game/ui/FormParts.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/ui/RectTransform.h"

namespace qk::main {
namespace {

// Drives two circle masks from the round border and hides buff marks that fall outside the map's
// circle. Opening widens both masks to a huge circle; each update then runs the square map's work
// first and, while the player lives, recomputes both circles from the border. Both pass through
// one setter, which touches a material only when its circle changed.
constexpr char kForm[] = "MiniMapRoundForm";
constexpr char kCenter[] = "_Center";

}  // namespace

void MiniMapRoundForm::OnInit(const std::any& userData) {
    MiniMapForm::OnInit(userData);
    mRedImage = FormParts::Find<MiniMapCircle>(transform(), kForm, "Mask/RedImage");
    mBlueImage = FormParts::Find<MiniMapCircle>(transform(), kForm, "Mask/BlueImage");
    mRedMaterial = mRedImage ? mRedImage->GetMaterial() : nullptr;
    mBlueMaterial = mBlueImage ? mBlueImage->GetMaterial() : nullptr;
}

void MiniMapRoundForm::OnOpen(const std::any& userData) {
    MiniMapForm::OnOpen(userData);
    const engine::Vector4 noLimit{0.0f, 0.0f, NoLimitRadius, 0.0f};
    // The form is reused, so without this reset the last battle's circles would stay until a
    // border exists. The null label keeps the reset out of the log.
    SetCircle(mRedImage, noLimit, nullptr);
    SetCircle(mBlueImage, noLimit, nullptr);
}

void MiniMapRoundForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    MiniMapForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // After a death the masks keep their last circles.
    const GameService& game = GameService::Instance();
    if (!game.IsPlayerDead && game.Player) SetMaskCenter({});
}

void MiniMapRoundForm::SetMaskCenter(engine::Vector3 pos) {
    const BorderRoundEntity* border = GameService::Instance().RoundBorder.Get();
    if (!border) return;
    const engine::Vector3 target = border->CenterPosition();
    const engine::Vector2 center{target.x, target.y};
    // The border's sizes are diameters: 40 world units on an arena 100 wide and a map 200 wide
    // give a radius of 40 * 0.5 * 2 = 40. Both masks share the one centre.
    SetCircle(mRedImage, MiniMapGeometry::MaskCircle(center, border->BorderSize(), mItemRectSize, m_MapSize), ">>>> red center ");
    SetCircle(mBlueImage, MiniMapGeometry::MaskCircle(center, border->TargetSize(), mItemRectSize, m_MapSize),
              ">>>> blue center ");
}

void MiniMapRoundForm::SetCircle(const engine::Ref<MiniMapCircle>& circle, engine::Vector4 value, const char* label) const {
    MiniMapCircle* graphic = circle.Get();
    engine::Material* material = graphic ? graphic->GetMaterial().get() : nullptr;
    if (!material) return;
    // A border at rest costs no material write and no refresh.
    if (material->GetVector(kCenter) == value) return;
    material->SetVector(kCenter, value);
    graphic->Refresh();
    // Composed only when the line is written: this runs every frame of a survival battle.
    if (!label || !QKDebug::IsDeBug()) return;
    char text[96];
    std::snprintf(text, sizeof text, "%s(%.2f, %.2f, %.2f, %.2f)", label, value.x, value.y, value.z, value.w);
    QKDebug::Log(text, "FFCC00");
}

void MiniMapRoundForm::PlaceBuffMark(MiniMapItem& mark, engine::Vector2 position) {
    // The base shows the mark, so it must run before the circle test, or it would undo the hiding.
    MiniMapForm::PlaceBuffMark(mark, position);
    if (GameService::Instance().CurrentMode() != GameMode::Survival) return;
    const engine::RectTransform* bg = ItemNode();
    // Without the rectangle the radius is 0, and a mark anywhere but (0, 0) is hidden.
    const float r = bg ? bg->SizeDelta().x * 0.5f : 0.0f;
    // A hidden buff mark stays under its key: the next placement tests it again.
    if (!MiniMapGeometry::InsideMapCircle(position, r)) mark.Show(false);
}

}  // namespace qk::main
