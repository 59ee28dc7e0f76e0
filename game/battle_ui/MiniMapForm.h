// The square mini map (form 103): a scaled picture of the arena with marks for the player, the skill
// props the player dropped, the map's skill buffs and the player's recent kills; in survival also the
// next safe area, onto which an outline shrinks.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "framework/core/QKEventArgs.h"
#include "game/battle_ui/MiniMapItem.h"
#include "game/battle_ui/TraceSweep.h"
#include "game/ui/UGuiForm.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/tween/Tween.h"

namespace qk::main {

class GameBuffData;

// Pooled by the UI component and reused for every battle. Its template holds "Bg" (the map's
// rectangle) with "Bg/SurvivalModeUINode" (its "Image_Border" and "Image_SafeArea") and "Bg/ItemNode",
// the mark area, whose hidden child "MiniItem" is the mark template. The mark area's anchored (0, 0)
// is the corner standing for world (0, 0); "Bg" and "ItemNode" have one size. Main thread only.
//
// The form owns every mark (Items); the lists below point into it and are emptied on close. Marks are
// never freed: a mark no longer needed is hidden and parked in MarkPool.
class MiniMapForm : public engine::Behaviour<MiniMapForm, UGuiForm> {
public:
    static constexpr float KillMarkSeconds = 10.0f;  // game time a kill mark stays
    // Marks made ahead on open besides the player's and one per arena buff: the player's kills of
    // the last KillMarkSeconds and dropped skills on the map at once, at a busy moment.
    static constexpr int SpareKillMarks = 8;
    static constexpr int SpareDroppedMarks = 8;

    MiniMapForm() = default;
    // A copy finds its parts again in its OnInit and makes its own marks.
    MiniMapForm(const MiniMapForm& other) : engine::Behaviour<MiniMapForm, UGuiForm>(other) {}

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    // The position sweep and the kill marks' lifetimes.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

    // The arena's size and the safe-area drawing back to the whole map (survival shows it).
    void RefreshData();

    engine::Vector2 WorldToMiniPos(engine::Vector2 pos) const;

    engine::Vector2 mItemRectSize;  // the mark area's size, measured on init
    engine::Vector2 m_MapSize;      // arena size, world units
    engine::Vector2 SafePos;        // anchored centre of the next safe area
    engine::Vector2 BorderSizeDelta;  // size of the next safe area on the map

    std::vector<MiniMapItem*> MarkPool;       // free marks, taken from the front
    std::vector<MiniMapItem*> m_SpareMarks;   // never shown yet, taken from the back (the oldest last)
    std::map<int, MiniMapItem*> Marks;        // buff marks by the buff record's Serial
    std::vector<decltype(Marks)::node_type> m_SpareMarkNodes;  // nodes of removed marks, reused
    std::vector<MiniMapItem*> TraceEntity;    // marks following an object
    std::vector<MiniMapItem*> TraceKillEntity;  // kill marks
    TraceSweep Sweep;  // the position sweep over TraceEntity

    // Copies of the mark template made so far (every mark the form owns).
    int MarkCount() const { return static_cast<int>(m_Items.size()); }

protected:
    // The buff mark is placed and shown; the round map hides those outside its circle.
    virtual void PlaceBuffMark(MiniMapItem& mark, engine::Vector2 position);
    engine::RectTransform* ItemNode() const { return mItemNode.Get(); }

private:
    void OnEvent(appfw::EventSender sender, const QKEventArgs& e);
    void OnInterfaceSettingChange(appfw::EventSender sender, const appfw::GameEventArgs& e);
    void OnMiniMapChange(appfw::EventSender sender, const appfw::GameEventArgs& e);

    MiniMapItem* SpawnMark();
    MiniMapItem* MakeMark();
    void MakeSpareMarks();
    void DespawnMark(MiniMapItem& item);
    void StartTrace(int entityId);
    void EndTrace(int entityId);
    void StartTraceKill(int entityId);
    void AddBuff(const GameBuffData& data);
    void RemoveBuff(const GameBuffData& data);
    void RefreshBuff();
    void ClearMarks();
    void UpdatePos();
    void AgeKillMarks(float elapseSeconds);
    void KillBorderTweens();
    void ShowSafe();
    void ReduceSafe();

    engine::Ref<engine::RectTransform> mItemNode;  // "Bg"
    engine::Ref<engine::Transform> SurvivalModeUINode;
    engine::Ref<engine::RectTransform> Border;
    engine::Ref<engine::RectTransform> SafeArea;
    engine::Ref<engine::RectTransform> mParent;  // "Bg/ItemNode"
    engine::Ref<engine::Transform> mTemplate;
    tween::Tween BorderAnchorPosTweener;
    tween::Tween BorderSizeDeltaTweener;
    std::vector<std::unique_ptr<MiniMapItem>> m_Items;
    std::vector<GameBuffData*> m_BuffScratch;  // RefreshBuff's list, kept for reuse

};

}  // namespace qk::main
