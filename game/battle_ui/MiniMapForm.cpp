// The square mini map's life cycle, its notices and events, the survival safe area and the position
// sweep of traced marks.
#include "game/battle_ui/MiniMapForm.h"

#include <algorithm>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKDebug.h"
#include "framework/core/QKNotification.h"
#include "game/battle/BaseCharacterEntity.h"
#include "game/battle/GameBuffData.h"
#include "game/battle/GameService.h"
#include "game/battle/MapService.h"
#include "game/battle_ui/MiniMapGeometry.h"
#include "game/data/ConstantNotification.h"
#include "game/data/events/BattleMapEventArgs.h"
#include "game/data/events/MenuEventArgs.h"
#include "game/progression/PlayerService.h"
#include "game/battle/BattleTuning.h"
#include "game/ui/FormParts.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/appfw/entity/EntityLogic.h"
#include "runtime/appfw/event/EventArgsCast.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/tween/UITweens.h"

namespace qk::main {
namespace {

using Notice = Constant::Notification;
// Shows the battle on a small map by turning world positions into map positions and placing
// reusable marks there. TraceEntity holds marks that follow entities, TraceKillEntity holds timed
// kill marks, and Marks holds buff marks by serial; all three take marks from SpawnMark and return
// them through DespawnMark. OnInit measures the mark area and RefreshData sets the map size, and
// both must have run before a mark is placed. Notices drive the marks, while events drive the safe
// area: ShowSafe stores the target that ReduceSafe then moves the border to.
constexpr char kForm[] = "MiniMapForm";

engine::Vector2 Flat(engine::Vector3 v) { return {v.x, v.y}; }

// What a mark follows for an entity: a snake's head, else the entity's own object.
engine::Transform* TracedPart(int entityId, bool& isSnake) {
    // Set first, so the caller's flag is false on the early return for an unknown entity.
    isSnake = false;
    appfw::EntityComponent* entities = GameEntryBase::Entity;
    appfw::EntityLogic* entity = entities ? entities->GetEntity(entityId) : nullptr;
    if (!entity) return nullptr;
    if (const auto* snake = dynamic_cast<const BaseCharacterEntity*>(entity)) {
        isSnake = true;
        // A snake without a head falls through to its own transform, but isSnake stays true, so
        // StartTrace still gives it a snake's mark type.
        if (engine::GameObject* head = snake->GetSnakeHead()) return &head->transform();
    }
    return &entity->transform();
}

template <class T>
void SetSize(const engine::Ref<T>& rect, engine::Vector2 size, engine::Vector2 position) {
    if (T* target = rect.Get()) {
        target->SetSizeDelta(size);
        target->SetAnchoredPosition(position);
    }
}

}  // namespace

void MiniMapForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    engine::Transform& root = transform();
    mItemNode = FormParts::Find<engine::RectTransform>(root, kForm, "Bg");
    SurvivalModeUINode = root.Find("Bg/SurvivalModeUINode");
    Border = FormParts::Find<engine::RectTransform>(root, kForm, "Bg/SurvivalModeUINode/Image_Border");
    SafeArea = FormParts::Find<engine::RectTransform>(root, kForm, "Bg/SurvivalModeUINode/Image_SafeArea");
    mParent = FormParts::Find<engine::RectTransform>(root, kForm, "Bg/ItemNode");
    mTemplate = root.Find("Bg/ItemNode/MiniItem");
    if (!SurvivalModeUINode || !mTemplate)
        QKDebug::Error("MiniMapForm: the template lacks 'Bg/SurvivalModeUINode' or 'Bg/ItemNode/MiniItem'.");
    if (engine::Transform* mark = mTemplate.Get()) mark->gameObject().SetActive(false);
    // Measured only here. WorldToMiniPos and RefreshData work from this stored size, so a later
    // resize of the mark area would not reach them.
    if (const engine::RectTransform* area = mParent.Get()) mItemRectSize = area->GetRect().Size();
    // These lists only point to marks; m_Items owns them, so clearing a list destroys no mark.
    MarkPool.clear();
    Marks.clear();
    TraceEntity.clear();
    TraceKillEntity.clear();
}

void MiniMapForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    FormSubscriptions& subscriptions = Subscriptions();
    subscriptions.Subscribe(InterfaceSettingChangeEventArgs::EventId, *this, &MiniMapForm::OnInterfaceSettingChange);
    subscriptions.Subscribe(MiniMapEventArgs::EventId, *this, &MiniMapForm::OnMiniMapChange);
    subscriptions.AddNotification<MiniMapForm>(Notice::EventId_MiniMap, *this, &MiniMapForm::OnEvent);
    subscriptions.AddNotification<MiniMapForm>(Notice::EventId_RefreshBuff, *this, &MiniMapForm::OnEvent);
    // The order matters: RefreshData sets the map size that the placements below depend on, and
    // the spares must exist before StartTrace and RefreshBuff ask for marks, or those calls would
    // make copies themselves.
    RefreshData();
    Sweep.Reset();
    MakeSpareMarks();
    StartTrace(PlayerService::Instance().PlayerEntityID);
    // The arena's buffs were placed when the roster built the battle; the map shows what is there.
    RefreshBuff();
}

void MiniMapForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    KillBorderTweens();
    // The marks go back to the pool hidden, so the next opening of this form reuses them instead
    // of making new ones.
    for (std::vector<MiniMapItem*>* list : {&TraceEntity, &TraceKillEntity}) {
        for (MiniMapItem* mark : *list) DespawnMark(*mark);
        list->clear();
    }
    // The sweep's progress refers to places in TraceEntity, which is now empty.
    Sweep.Reset();
    ClearMarks();
}


void MiniMapForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    UpdatePos();
    // Kill marks age by elapseSeconds, not by the real time passed alongside it.
    AgeKillMarks(elapseSeconds);
}

void MiniMapForm::OnEvent(appfw::EventSender sender, const QKEventArgs& e) {
    if (e.Id() == Notice::EventId_MiniMap) {
        // Null when the payload is not an int. The three mark notices are then ignored, while
        // MiniMapRefreshData needs no payload and still runs.
        const int* id = std::any_cast<int>(&e.UserData);
        if (e.EventType == Notice::AddMark) {
            if (id) StartTrace(*id);
        } else if (e.EventType == Notice::RemoveMark) {
            if (id) EndTrace(*id);
        } else if (e.EventType == Notice::AddKillMark) {
            if (id) StartTraceKill(*id);
        } else if (e.EventType == Notice::MiniMapRefreshData) {
            RefreshData();
        }
        return;
    }
    if (e.Id() != Notice::EventId_RefreshBuff) return;
    // Two checks are needed below: the outer pointer is null when the payload has another type,
    // the inner one when the sender passed a null buff.
    GameBuffData* const* data = std::any_cast<GameBuffData*>(&e.UserData);
    if (e.EventType == Notice::AddBuff) {
        if (data && *data) AddBuff(**data);
    } else if (e.EventType == Notice::RemoveBuff) {
        if (data && *data) RemoveBuff(**data);
    } else if (e.EventType == Notice::RefreshBuff) {
        RefreshBuff();
    } else if (e.EventType == Notice::ClearBuff) {
        ClearMarks();
    }
}

void MiniMapForm::OnInterfaceSettingChange(appfw::EventSender sender, const appfw::GameEventArgs& e) {
    const auto* setting = appfw::EventArgsAs<InterfaceSettingChangeEventArgs>(e, kForm);
    if (setting && setting->Close) Close(true);
}

void MiniMapForm::OnMiniMapChange(appfw::EventSender sender, const appfw::GameEventArgs& e) {
    const auto* change = appfw::EventArgsAs<MiniMapEventArgs>(e, kForm);
    if (!change) return;
    switch (change->miniMapEventType) {
        case MiniMapEventType::ShowSafe: ShowSafe(); break;
        case MiniMapEventType::ReduceSafe: ReduceSafe(); break;
        case MiniMapEventType::CloseSafe: FormParts::SetShown(SafeArea, false); break;
    }
}

engine::Vector2 MiniMapForm::WorldToMiniPos(engine::Vector2 pos) const {
    return MiniMapGeometry::WorldToMiniPos(pos, mItemRectSize, m_MapSize);
}

// ---- Marks

MiniMapItem* MiniMapForm::SpawnMark() {
    // The pool is a queue: the mark returned longest ago is used first. The result of this method
    // can be null, when nothing is waiting and the template is missing, so callers must check it.
    if (!MarkPool.empty()) {
        MiniMapItem* mark = MarkPool.front();
        MarkPool.erase(MarkPool.begin());
        return mark;
    }
    // A spare is taken as a new copy would be made: in the order they were made, so the marks stand
    // in the mark area in the order of their first use either way.
    if (!m_SpareMarks.empty()) {
        MiniMapItem* mark = m_SpareMarks.back();
        m_SpareMarks.pop_back();
        return mark;
    }
    return MakeMark();
}

MiniMapItem* MiniMapForm::MakeMark() {
    const engine::Transform* original = mTemplate.Get();
    if (!original) return nullptr;
    engine::GameObject& copy = engine::Instantiate(original->gameObject(), mParent ? &mParent->transform() : nullptr);
    // The vector may move its unique_ptrs as it grows, but the marks themselves stay put, so the
    // raw pointers in the other lists remain valid.
    m_Items.push_back(std::make_unique<MiniMapItem>(copy.transform()));
    return m_Items.back().get();
}

// The marks a battle shows at its busiest are made while it loads, so that a kill or a dropped skill
// in play makes no copy. The lists that hold marks get room for all of them.
void MiniMapForm::MakeSpareMarks() {
    // One for the player, one per battle buff, then the reserves for kills and dropped skills. If
    // 40 are wanted and 25 exist, 15 are made; on a later opening with 40 already there, none are.
    const int wanted = 1 + MapService::Instance().BattleBuffCount() + SpareKillMarks + SpareDroppedMarks;
    const int missing = wanted - MarkCount();
    // Spares are taken from the back: each new one goes to the front, after every spare already waiting
    // and those made before it.
    for (int i = 0; i < missing; ++i) {
        MiniMapItem* mark = MakeMark();
        if (!mark) break;
        mark->Show(false);
        // Making A, B, C leaves the list as C, B, A, so SpawnMark, popping from the back, hands
        // out A first.
        m_SpareMarks.insert(m_SpareMarks.begin(), mark);
    }
    const auto all = static_cast<std::size_t>(MarkCount());
    for (std::vector<MiniMapItem*>* list : {&MarkPool, &m_SpareMarks, &TraceEntity, &TraceKillEntity}) list->reserve(all);
    m_SpareMarkNodes.reserve(all);
}

void MiniMapForm::DespawnMark(MiniMapItem& item) {
    // The caller must also take the mark off its own list: one left both there and in the pool
    // would be handed out again while still in use.
    item.Show(false);
    MarkPool.push_back(&item);
}

void MiniMapForm::StartTrace(int entityId) {
    const int playerId = PlayerService::Instance().PlayerEntityID;
    const bool isPlayer = entityId == playerId;
    bool isSnake = false;
    engine::Transform* traced = TracedPart(entityId, isSnake);
    // Only the player may have a mark without anything to follow; for another id there is nothing
    // to show.
    if (!isPlayer && !traced) return;
    MiniMapItem* mark = nullptr;
    if (isPlayer) {
        // The player keeps a single mark. OnOpen starts it, and a later "AddMark" for the same id
        // finds it here and retargets it, rather than stacking a second mark on the first.
        const auto own = std::find_if(TraceEntity.begin(), TraceEntity.end(),
                                      [playerId](const MiniMapItem* m) { return m->EntityId == playerId; });
        if (own != TraceEntity.end()) mark = *own;
    }
    if (!mark) {
        mark = SpawnMark();
        if (!mark) return;
        TraceEntity.push_back(mark);
    }
    // The player's type wins even though he is a snake too; another snake is changed to SnakeMark
    // below, and what remains, such as a dropped item, keeps BuffMark.
    int type = isPlayer ? MiniMapItem::PlayerMark : MiniMapItem::BuffMark;
    engine::Vector2 position;
    mark->TraceTransform = traced;
    if (traced) {
        if (isSnake && !isPlayer) type = MiniMapItem::SnakeMark;
        position = WorldToMiniPos(Flat(traced->Position()));
    }
    mark->SetData(position, type, entityId);
    // Before the player's snake is shown (and when the map is opened on its own) there is no place to
    // mark: the mark waits, hidden, for the snake's "AddMark" rather than sitting on the arena's corner,
    // which lies outside the round map's frame.
    mark->ShowIcon(traced != nullptr);
}

void MiniMapForm::EndTrace(int entityId) {
    const auto found = std::find_if(TraceEntity.begin(), TraceEntity.end(),
                                    [entityId](const MiniMapItem* m) { return m->EntityId == entityId; });
    if (found == TraceEntity.end()) return;
    if (entityId == PlayerService::Instance().PlayerEntityID) {
        // The player's mark stays where it is until the next snake of the player retargets it.
        (*found)->TraceTransform = nullptr;
        return;
    }
    // Index and pointer are both read before the erase, which invalidates the iterator. The sweep
    // is then told the old index and the new length, so that it can adjust its place: removing
    // index 2 of 5 marks passes 2 and 4.
    const int index = static_cast<int>(found - TraceEntity.begin());
    MiniMapItem* mark = *found;
    TraceEntity.erase(found);
    DespawnMark(*mark);
    Sweep.Removed(index, static_cast<int>(TraceEntity.size()));
}

void MiniMapForm::StartTraceKill(int entityId) {
    MiniMapItem* mark = SpawnMark();
    if (!mark) return;
    TraceKillEntity.push_back(mark);
    bool isSnake = false;
    engine::Transform* traced = TracedPart(entityId, isSnake);
    // The place is worked out once. UpdatePos walks TraceEntity only, so a kill mark stays at this
    // spot even if the entity moves on or goes away.
    mark->SetData(traced ? WorldToMiniPos(Flat(traced->Position())) : engine::Vector2{}, MiniMapItem::KillMark, entityId);
    mark->Show(true);
    mark->TraceTransform = traced;
    // Each kill mark has its own clock, so a second kill of one id keeps the first's time.
    mark->KillSecondsLeft = KillMarkSeconds;
}

void MiniMapForm::AgeKillMarks(float elapseSeconds) {
    for (std::size_t i = 0; i < TraceKillEntity.size();) {
        MiniMapItem* mark = TraceKillEntity[i];
        mark->KillSecondsLeft -= elapseSeconds;
        // A mark with 0.05 seconds left and a frame of 0.1 drops to -0.05 and is removed; exactly
        // zero counts as over too.
        if (mark->KillSecondsLeft > 0.0f) {
            ++i;
            continue;
        }
        // The index is not advanced after an erase, because the next mark has moved into this slot
        // and would otherwise miss its ageing this frame.
        TraceKillEntity.erase(TraceKillEntity.begin() + static_cast<std::ptrdiff_t>(i));
        DespawnMark(*mark);
    }
}

void MiniMapForm::AddBuff(const GameBuffData& data) {
    // A serial that already has a mark keeps it and only has it placed again, so RefreshBuff can
    // run over buffs that are already shown without doubling them.
    const auto found = Marks.find(data.Serial);
    MiniMapItem* mark = found != Marks.end() ? found->second : nullptr;
    if (!mark) {
        mark = SpawnMark();
        if (!mark) return;
        // An entry can exist with a null mark; it is filled in place. SpawnMark does not touch
        // Marks, so the iterator is still valid here.
        if (found != Marks.end()) {
            found->second = mark;
        } else if (!m_SpareMarkNodes.empty()) {
            // A node of a buff eaten earlier: the steady turnover of buffs allocates none.
            auto node = std::move(m_SpareMarkNodes.back());
            m_SpareMarkNodes.pop_back();
            // A map key can be changed only while its node is outside the map; the insert then
            // files it under the new serial.
            node.key() = data.Serial;
            node.mapped() = mark;
            Marks.insert(std::move(node));
        } else {
            Marks.emplace(data.Serial, mark);
        }
    }
    PlaceBuffMark(*mark, WorldToMiniPos(data.Position));
}

void MiniMapForm::PlaceBuffMark(MiniMapItem& mark, engine::Vector2 position) {
    // Buff marks are found through their serial in Marks, not through an entity, hence the id 0.
    mark.SetData(position, MiniMapItem::BuffMark, 0);
    mark.Show(true);
}

void MiniMapForm::RemoveBuff(const GameBuffData& data) {
    const auto found = Marks.find(data.Serial);
    if (found == Marks.end()) return;
    // Copied out first, because extracting the node invalidates the iterator. The node is kept for
    // the next AddBuff.
    MiniMapItem* mark = found->second;
    m_SpareMarkNodes.push_back(Marks.extract(found));
    if (mark) DespawnMark(*mark);
}

void MiniMapForm::RefreshBuff() {
    m_BuffScratch.clear();
    // This only adds or moves marks: a serial absent from the service's list keeps its mark until
    // RemoveBuff or ClearMarks.
    MapService::Instance().GameBuffDataList(m_BuffScratch);
    for (const GameBuffData* data : m_BuffScratch)
        if (data) AddBuff(*data);
    // Drops the pointers so that none is kept past this call, while the vector holds on to its
    // room for the next refresh.
    m_BuffScratch.clear();
}

void MiniMapForm::ClearMarks() {
    // Two passes, since extracting nodes inside this loop would invalidate the iterator it runs
    // on.
    for (const auto& [serial, mark] : Marks)
        if (mark) DespawnMark(*mark);
    while (!Marks.empty()) m_SpareMarkNodes.push_back(Marks.extract(Marks.begin()));
}

void MiniMapForm::UpdatePos() {
    // A mark without a traced object (the player's after "RemoveMark") is passed over where it is.
    Sweep.Step(static_cast<int>(TraceEntity.size()), [this](int index) {
        MiniMapItem* mark = TraceEntity[static_cast<std::size_t>(index)];
        if (const engine::Transform* traced = mark->TraceTransform.Get()) mark->RefreshPos(WorldToMiniPos(Flat(traced->Position())));
    });
}

// ---- The survival safe area

void MiniMapForm::KillBorderTweens() {
    BorderAnchorPosTweener.Kill();
    BorderSizeDeltaTweener.Kill();
}

void MiniMapForm::RefreshData() {
    // A tween still running would go on moving the border and overwrite the full size set below.
    KillBorderTweens();
    const BattleTuning& tuning = BattleTuning::Instance();
    // World size is cell size times cell count per axis: a scale of 2.5 with 40 columns makes the
    // map 100 units wide.
    m_MapSize = {tuning.MapXScale * static_cast<float>(tuning.MapHorizontalCount),
                 tuning.MapYScale * static_cast<float>(tuning.MapVerticalCount)};
    if (engine::Transform* survival = SurvivalModeUINode.Get())
        survival->gameObject().SetActive(GameService::Instance().CurrentMode() == GameMode::Survival);
    FormParts::SetShown(SafeArea, false);
    // A 300 by 300 area gives (150, 150). The border starts at full size, from which ReduceSafe
    // later shrinks it.
    SafePos = mItemRectSize * 0.5f;
    SetSize(SafeArea, mItemRectSize, SafePos);
    SetSize(Border, mItemRectSize, SafePos);
}

void MiniMapForm::ShowSafe() {
    const engine::RectTransform* bg = mItemNode.Get();
    if (!bg) return;
    const GameService& game = GameService::Instance();
    const BattleTuning& tuning = BattleTuning::Instance();
    // Reads the current centre and size as they are now, so GameService must already hold the new
    // area when ShowSafe arrives.
    const MiniMapGeometry::SafeRect safe =
        MiniMapGeometry::SafeAreaRect(game.CurrentMapCenterPos, game.CurrentMapWidth, game.CurrentMapHeight,
                                      tuning.MapHorizontalCount, tuning.MapVerticalCount, bg->SizeDelta(), m_MapSize);
    // Kept as members because ReduceSafe, a separate event, uses them as the border's target. The
    // border itself is not moved here, so it still shows the old limit around the new area.
    SafePos = safe.Center;
    BorderSizeDelta = safe.Size;
    SetSize(SafeArea, BorderSizeDelta, SafePos);
    FormParts::SetShown(SafeArea, true);
}

void MiniMapForm::ReduceSafe() {
    engine::RectTransform* border = Border.Get();
    if (!border) return;
    // Ends an earlier shrink first, otherwise two pairs of tweens would write the same border.
    KillBorderTweens();
    const float seconds = BattleTuning::Instance().SafeAreaReduceTime;
    // The callback holds its own reference instead of the form, and looks the object up only when
    // the tween completes.
    engine::Ref<engine::RectTransform> safeArea = SafeArea;
    // Position and size share one duration and a linear ease, so they arrive together: a border
    // going from 300 wide to 100 is 200 wide at half time.
    BorderAnchorPosTweener = tween::AnchorPos(*border, SafePos, seconds)
                                 .SetEase(tween::Ease::Linear)
                                 .OnComplete([safeArea] { FormParts::SetShown(safeArea, false); });
    BorderSizeDeltaTweener = tween::SizeDelta(*border, BorderSizeDelta, seconds).SetEase(tween::Ease::Linear);
}

}  // namespace qk::main
