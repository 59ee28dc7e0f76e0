// A mini map mark's look by kind and its place on the map.
#include "game/battle_ui/MiniMapItem.h"

#include "framework/ui/UIUtils.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/RectTransform.h"

namespace qk::main {
namespace {

constexpr char kAtlas[] = "Battle";
constexpr char kRoot[] = "UI";

}  // namespace

// The canvas look-up sorts the UI parts of the mark and its parents into lists they keep; done now, a
// mark made ahead finds its canvas at its first look in play without allocating.
MiniMapItem::MiniMapItem(engine::Transform& copy) : Icon(copy.gameObject().GetComponent<engine::Image>()) {
    if (const engine::Image* icon = Icon.Get()) (void)icon->GetCanvas();
}

void MiniMapItem::SetData(engine::Vector2 positon, int markType, int entityId) {
    MarkType = markType;
    RefreshPos(positon);
    EntityId = entityId;
    ApplyLook();
}

void MiniMapItem::ApplyLook() const {
    engine::Image* icon = Icon.Get();
    if (!icon) return;
    engine::Transform& mark = icon->transform();
    engine::Transform* parent = mark.Parent();
    const char* sprite = nullptr;
    switch (MarkType) {
        case BuffMark:
            sprite = "PWP_yd_shiwu";
            mark.SetAsFirstSibling();
            break;
        case PlayerMark:
            sprite = "PWP_yd_juese";
            mark.SetAsLastSibling();
            break;
        case SnakeMark:
        case KillMark:
            sprite = MarkType == SnakeMark ? "PWP_yd_diren" : "swx";
            // Just beneath the last child, normally the player's mark.
            if (parent) mark.SetSiblingIndex(parent->ChildCount() - 2);
            break;
        default: return;
    }
    UIUtils::ReplaceImageInAtlas(icon, kAtlas, sprite, true, kRoot);
}

void MiniMapItem::RefreshPos(engine::Vector2 pos) {
    if (engine::Image* icon = Icon.Get())
        if (auto* rect = icon->gameObject().GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(pos);
}

engine::Vector2 MiniMapItem::Position() const {
    const engine::Image* icon = Icon.Get();
    const auto* rect = icon ? icon->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->AnchoredPosition() : engine::Vector2{};
}

void MiniMapItem::ShowIcon(bool active) {
    if (engine::Image* icon = Icon.Get()) icon->gameObject().SetActive(active);
}

void MiniMapItem::Show(bool active) {
    ShowIcon(active);
    if (active) return;
    TraceTransform = nullptr;
    EntityId = 0;
    MarkType = 0;
    KillSecondsLeft = 0.0f;
}

bool MiniMapItem::Shown() const {
    const engine::Image* icon = Icon.Get();
    return icon && icon->gameObject().ActiveSelf();
}

}  // namespace qk::main
