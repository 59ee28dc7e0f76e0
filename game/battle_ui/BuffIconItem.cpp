// The buff icon's opening (parent, picture) and its hiding by the clock's fill.
#include "game/battle_ui/BuffIconItem.h"

#include <algorithm>

#include "framework/core/QKDebug.h"
#include "framework/ui/UIUtils.h"
#include "game/data/GameTables.h"
#include "game/data/tables/QKPropInfo.h"
#include "runtime/engine/ui/Image.h"

namespace qk::main {

void BuffIconItem::ReadFields(engine::TemplateFields& fields) { ReferenceFields.Read(*this, fields); }

void BuffIconItem::OnOpen(const std::any& userData) {
    appfw::UIFormLogic::OnOpen(userData);
    // Filled before the data is looked at: a pooled icon can come back with the clock its last use
    // ran down, and OnUpdate would hide it.
    SetFill(1.0f);
    const auto* data = std::any_cast<BuffIconData>(&userData);
    if (!data) {
        // Drops the data of an earlier opening. OnUpdate takes the missing value as its sign to
        // keep the icon hidden, whatever the clock says.
        buffIconData.reset();
        // An icon is a cell of the HUD's buff list: without its pickup and its place there is nothing to show.
        QKDebug::Error("BuffIconItem (form 105): opened without its pickup and its place in the HUD's buff list "
                       "(BuffIconData); it stays hidden.");
        return;
    }
    buffIconData = *data;
    if (engine::Transform* parent = data->parent.Get()) {
        // Noted before the move, since afterwards Parent would give the HUD's list and OnClose
        // could not find the way back.
        m_GroupParent = transform().Parent();
        transform().SetParent(parent, false);
    }
    // Looked up after the move, so an unknown id leaves the icon in the list with its data set,
    // still shown and hidden by its clock.
    const QKPropInfo* row = GameTables::Find<QKPropInfo>(data->m_PropId);
    if (!row) {
        QKDebug::Error("BuffIconItem: no power-up row " + std::to_string(data->m_PropId) + "; the icon stays empty.");
        return;
    }
    UIUtils::ReplaceImageInAtlas(m_BuffIcon.Get(), row->Icon(), false);
}

void BuffIconItem::OnClose(bool isShutdown, const std::any& userData) {
    // Empty when the opening had no data or no parent; the icon was not moved then and stays where
    // it is.
    if (engine::Transform* group = m_GroupParent.Get()) transform().SetParent(group, false);
    m_GroupParent = nullptr;
    appfw::UIFormLogic::OnClose(isShutdown, userData);
}

void BuffIconItem::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    appfw::UIFormLogic::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!buffIconData) {
        if (Visible()) SetVisible(false);
        return;
    }
    const engine::Image* clock = m_BuffIconBG.Get();
    if (!clock) return;
    const bool empty = clock->FillAmount() <= 0.0f;
    if (empty && Visible()) SetVisible(false);
    // Visibility is set only when it changes. A clock at 0 hides the icon, and after SetFill(0.4f)
    // the next update shows it again.
    if (!empty && !Visible()) SetVisible(true);
}

void BuffIconItem::SetFill(float fill) {
    // A fill of 1.3 becomes 1 and one of -0.1 becomes 0, which hides the icon at the next update.
    if (engine::Image* clock = m_BuffIconBG.Get()) clock->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
}

}  // namespace qk::main
