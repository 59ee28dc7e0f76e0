// The item button's count, look and tap.
#include "game/battle_ui/ActiveSkillItem.h"

#include <string>

#include "framework/core/QKDebug.h"
#include "framework/ui/UIUtils.h"
#include "game/battle/GameService.h"
#include "game/battle/PlayerEntity.h"
#include "game/data/tables/QKGoodsInfo.h"
#include "game/progression/PropService.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Button.h"

namespace qk::main {
namespace {

// Binds one HUD button to one goods item. The constructor finds the button's parts, subscribes the
// tap and draws the first state; a tap checks that the item can be used, spends one through
// PropService, starts the power-up on the player and redraws. The count is not kept here: Refresh
// reads it from PropService, so a change made elsewhere shows at the next Refresh.
template <class T>
T* ChildComponent(engine::Transform& parent, const char* path) {
    engine::Transform* child = parent.Find(path);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

ActiveSkillItem::ActiveSkillItem(engine::Transform& button, int id) : m_Id(id) {
    m_Icon = ChildComponent<engine::Image>(button, "Icon");
    m_Num = ChildComponent<engine::Text>(button, "Num");
    if (!m_Icon || !m_Num) QKDebug::Error("ActiveSkillItem " + std::to_string(id) + ": the button has no 'Icon' image or 'Num' text.");
    m_Button = button.gameObject().GetComponent<engine::Button>();
    if (engine::Button* control = m_Button.Get()) {
        // The callback holds this, so the object must stay at its address while the subscription
        // lives.
        m_Subscriptions.OnClick(control, [this] { OnClick(); });
    } else {
        QKDebug::Error("ActiveSkillItem " + std::to_string(id) + ": the item object has no button.");
    }
    if (const QKGoodsInfo* row = PropService::Instance().GetGoodsInfo(id)) UIUtils::ReplaceImageInAtlas(m_Icon.Get(), row->Icon(), true);
    Refresh();
}

int ActiveSkillItem::PropIdOf(int goodsId) {
    switch (goodsId) {
        case 11009: return 4;  // magnet
        case 11007: return 6;  // faster turning
        case 11011: return 2;  // wider view
        // OnClick takes 0 as "starts nothing" and returns before an item is spent.
        default: return 0;
    }
}

void ActiveSkillItem::Refresh() {
    const int count = PropService::Instance().GetCount(m_Id);
    if (engine::Text* num = m_Num.Get()) num->SetText(std::to_string(count));
    // Grey at half opacity marks a count of 0.
    if (engine::Image* icon = m_Icon.Get())
        icon->SetColor(count != 0 ? engine::Color(1.0f, 1.0f, 1.0f, 1.0f) : engine::Color(0.5f, 0.5f, 0.5f, 0.5f));
}

void ActiveSkillItem::OnClick() {
    PropService& props = PropService::Instance();
    PlayerEntity* player = GameService::Instance().Player.Get();
    if (props.GetCount(m_Id) == 0 || !player || player->m_Dead) return;
    const int propId = PropIdOf(m_Id);
    // Checked before the spend, so a tap during a running power-up costs nothing.
    if (propId == 0 || player->HasBuff(propId)) return;
    props.AddProp(m_Id, -1);
    player->EatProp(propId);
    Refresh();
}

}  // namespace qk::main
