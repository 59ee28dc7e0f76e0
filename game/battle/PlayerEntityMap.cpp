// The window of map tiles the player's snake keeps centred on its head, and the buff notices it answers.
#include "framework/core/QKEventArgs.h"
#include "game/battle/PlayerEntity.h"

namespace qk::main {
namespace {

engine::Vector2 HeadPosition(const engine::GameObject& head) {
    const engine::Vector3 at = head.transform().Position();
    return {at.x, at.y};
}

}  // namespace

void PlayerEntity::InitMap() {
    if (const engine::GameObject* head = GetSnakeHead()) m_MapWindow.InitMap(HeadPosition(*head));
}

void PlayerEntity::CheckMap(bool refreshMap) {
    if (const engine::GameObject* head = GetSnakeHead()) m_MapWindow.CheckMap(HeadPosition(*head), refreshMap);
}

void PlayerEntity::ChangeMapNums() {
    if (const engine::GameObject* head = GetSnakeHead()) m_MapWindow.ChangeMapNums(HeadPosition(*head));
}

MapEntity* PlayerEntity::GeyMapEntity(int mapId) const { return m_MapWindow.GeyMapEntity(mapId); }

void PlayerEntity::OnMapBuffNotice(appfw::EventSender, const QKEventArgs& e) {
    if (e.EventType == "RefreshBuff") m_MapWindow.ShowMapBuffs();
}

}  // namespace qk::main
