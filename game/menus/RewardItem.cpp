// The reward cell's icon choice, count text and its glow and pop-in tweens.
#include "game/menus/RewardItem.h"

#include <string>

#include "framework/core/QKDebug.h"
#include "framework/ui/UIUtils.h"
#include "game/data/tables/QKGoodsInfo.h"
#include "game/progression/PropService.h"
#include "game/ui/FormParts.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/tween/TransformTweens.h"

namespace qk::main {
namespace {

// Draws one goods cell and runs its two tweens. SetData shrinks the cell to nothing, picks the
// icon, writes the count and ends in Show, which activates the cell and starts the glow's turn and
// the pop-in. Both handles are killed before new tweens start and again in Hide, so a reused cell
// does not run two of a kind.
constexpr int CoinGoodsId = 11001;
constexpr float GlowTurnSeconds = 6.0f;
constexpr float PopSeconds = 0.5f;
constexpr float PopScale = 1.2f;

}  // namespace

RewardItem::RewardItem(engine::Transform& tf) : ItemRender(tf) {
    mLight = tf.Find("Image_Light");
    mImage_Icon = FormParts::Find<engine::Image>(tf, "RewardItem", "Image_Icon");
    mText_Number = FormParts::Find<engine::Text>(tf, "RewardItem", "Text_Number");
}

std::string RewardItem::IconOf(const GoodsData& data, std::string_view icon) {
    // The caller's icon counts for coins only; other goods ignore it.
    if (data.gid == CoinGoodsId) return icon.empty() ? PropService::GetGoldPath(data.nums) : std::string(icon);
    if (const QKGoodsInfo* row = data.GoodsInfo()) return row->Icon();
    QKDebug::Error("RewardItem: goods " + std::to_string(data.gid) + " has no row in the goods table.");
    return {};
}

void RewardItem::SetData(const GoodsData& data, std::string_view icon) {
    ItemRender::SetData(data);
    // The pop-in grows from the current scale, so a reused cell, left at 1.2 by its last showing,
    // has to go back to zero first. Show alone does not do this.
    if (engine::Transform* cell = transform()) cell->SetLocalScale(engine::Vector3::Zero());
    mGoodsData = data;
    if (const std::string path = IconOf(data, icon); !path.empty())
        UIUtils::ReplaceImageInAtlas(mImage_Icon.Get(), path, false);
    if (engine::Text* number = mText_Number.Get()) number->SetText("x" + std::to_string(data.nums));
    Show();
}

void RewardItem::Show() {
    engine::GameObject* cell = gameObject();
    if (!cell) return;
    cell->SetActive(true);
    mTweener.Kill();
    mTweenerScale.Kill();
    if (engine::Transform* light = mLight.Get()) {
        // Starts each turn from upright, whatever angle the killed spin had reached.
        light->SetLocalEulerAngles(engine::Vector3::Zero());
        mTweener = tween::LocalSpin(*light, {0.0f, 0.0f, -360.0f}, GlowTurnSeconds);
    }
    mTweenerScale = tween::Scale(cell->transform(), PopScale, PopSeconds);
}

// Stops the tweens too, so they do not go on working on a hidden cell.
void RewardItem::Hide() {
    if (engine::GameObject* cell = gameObject()) cell->SetActive(false);
    mTweener.Kill();
    mTweenerScale.Kill();
}

}  // namespace qk::main
