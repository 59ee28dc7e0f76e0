// A snake's looks: colours onto the head, tail and segments, the faces and tails asked of the
// expression service, the static face parts, and the material floats.
#include "game/battle/SnakeLooks.h"

#include <algorithm>
#include <string>
#include <utility>

#include "framework/core/QKDebug.h"
#include "framework/ui/UIUtils.h"
#include "game/battle/BaseCharacterEntity.h"
#include "game/battle/BattleTuning.h"
#include "game/battle/ExpressionDao.h"
#include "game/battle/ExpressionItem.h"
#include "game/battle/SnakeBodyEntity.h"
#include "game/battle/SnakeData.h"
#include "game/battle/SnakeServices.h"
#include "game/battle/SnakeTail.h"
#include "game/data/GameTables.h"
#include "game/data/tables/QKSkinInfo.h"
#include "game/data/tables/QKStaticFaceInfo.h"
#include "game/wardrobe/SkinService.h"
#include "runtime/engine/render/SpriteRenderer.h"

namespace qk::main {
namespace {

// LoadPart indexes this array with the StaticFacePart value, so the order here has to follow that
// enum. The strings are also the child names looked up under the face object.
constexpr const char* kStaticParts[] = {"Eyes", "Mouth"};

// Brings any index, negative ones too, into 0..count-1. In C++ the remainder keeps the sign of the
// dividend: for index -1 and count 3 it is -1, adding 3 gives 2, and the last remainder leaves 2.
// The count must be above zero.
int Wrapped(int index, int count) { return ((index % count) + count) % count; }

// The skin table's longest colour list, read at the first call: the tables are loaded before any
// snake shows.
std::size_t LongestColourList() {
    // Computed once for the whole run: a call made before the tables are loaded would fix the
    // result at 0 and undo the reservation in SetColorList.
    static const std::size_t longest = [] {
        std::size_t most = 0;
        for (const QKSkinInfo* skin : GameTables::Rows<QKSkinInfo>()) most = std::max(most, skin->IconAsset().size());
        return most;
    }();
    return longest;
}

}  // namespace

// Copied into the list's own storage, which a pooled snake keeps from one life to the next; its first
// list makes room for the longest skin's, so that no later life's skin allocates.
void SnakeLooks::SetColorList(std::span<const int> list) {
    if (list.empty()) return;
    if (m_ColorList.capacity() < LongestColourList()) m_ColorList.reserve(LongestColourList());
    // The span must not view m_ColorList itself, as assign forbids iterators into its own vector.
    // bodyColorIndex is left alone, so ShowInitHeadAndTail or ChangeColorOrSkin has to follow to
    // fit it to the new list.
    m_ColorList.assign(list.begin(), list.end());
}

void SnakeLooks::ShowInitHeadAndTail(BaseCharacterEntity& snake, bool head, bool tail) {
    hasHeadExpression = head;
    hasTailExpression = tail;
    bodyColorIndex = 0;
    const int colours = static_cast<int>(m_ColorList.size());
    SnakeData* parts = snake.m_Parts.Get();
    engine::SpriteRenderer* headSprite = parts ? parts->HeadSprite.Get() : nullptr;
    engine::SpriteRenderer* tailSprite = parts ? parts->TailSprite.Get() : nullptr;
    // An animated head takes no colour from the list, so the segments start at colour 0. A picture
    // head takes colour 0 and the segments start at 1, or at 0 again when the list has a single
    // colour (1 % 1).
    if (head) {
        if (headSprite) headSprite->ClearSprite();
        ClearStaticFace(snake);
    } else {
        if (const engine::Sprite* sprite = SnakeServices::BodySpriteOf(m_ColorList[0]); sprite && headSprite)
            headSprite->SetSprite(*sprite);
        bodyColorIndex = 1 % colours;
    }
    if (tail) {
        if (tailSprite) tailSprite->ClearSprite();
    } else if (tailSprite) {
        const int sum = bodyColorIndex + snake.GetBodyLength();
        const int index = sum >= colours ? sum % colours : bodyColorIndex;
        if (const engine::Sprite* sprite = SnakeServices::BodySpriteOf(m_ColorList[index])) tailSprite->SetSprite(*sprite);
    }
    if (SnakeTail* snakeTail = snake.GetSnakeTail())
        if (engine::GameObject* headObject = snake.GetSnakeHead())
            snakeTail->SetSnakeTailData(headObject->transform(), snake.M_Scale, snake.RunTimeRotation);
    ApplyMaterialValues(snake);
}

// The id is stored first because RequestExpressionItem reads it from the member. The two
// has-expression flags must already be set for this skin. LoadTail runs even for a skin without an
// animated tail, since it also gives back the old tail item.
void SnakeLooks::LoadFaceAndTail(BaseCharacterEntity& snake, int id, ExpressionType type) {
    expressionId = id;
    if (hasHeadExpression) LoadFace(snake, type);
    LoadTail(snake);
}

// The old face stays on until the new one arrives and replaces it in the answer, so the head isn't
// left bare while waiting. LoadTail instead gives its old item back at once.
void SnakeLooks::LoadFace(BaseCharacterEntity& snake, ExpressionType type) {
    RequestExpressionItem(snake, snake.m_Named.HeadExpression, SpineType::Face, type);
}

void SnakeLooks::LoadTail(BaseCharacterEntity& snake) {
    UnspawnLastTailExpression();
    if (!hasTailExpression) return;
    RequestExpressionItem(snake, snake.m_Named.TailExpression, SpineType::Tail, ExpressionType::NormalExpression);
}

void SnakeLooks::RequestExpressionItem(BaseCharacterEntity& snake, const engine::Ref<engine::GameObject>& parent,
                                       SpineType kind, ExpressionType type) {
    engine::Transform* under = parent ? &parent->transform() : nullptr;
    // Numbered before the service is asked, so an answer that comes during the call already
    // matches. With face requests 4 and 5 under way, answer 4 finds the counter at 5 and returns
    // its item. Tails count separately, so a tail request never makes a face answer stale.
    const int request = ++RequestSerial(kind);
    engine::Ref<BaseCharacterEntity> owner(&snake);
    // Only the snake still waiting for this very request keeps the item; after a hide, a new life or a
    // newer request it goes straight back. The answer holds only the handle, the request and the kind,
    // which fit the callback's own storage: asking for a face allocates nothing.
    auto keep = [owner, request, kind](ExpressionItem& item) {
        BaseCharacterEntity* alive = owner.Get();
        if (!alive || alive->m_Looks.RequestSerial(kind) != request) {
            item.Unspawn();
            return;
        }
        engine::Ref<ExpressionItem>& slot = alive->m_Looks.ItemSlot(kind);
        if (ExpressionItem* previous = slot.Get()) previous->Unspawn();
        slot = &item;
        // The item missed every earlier push of the glow and visibility, so they are applied again
        // now that it sits in its slot.
        alive->m_Looks.ApplyMaterialValues(*alive);
    };
    ExpressionDao::Instance().GetFaceByExpressionIdNew(under, expressionId, kind, type, std::move(keep), false, {});
}

// The handle is emptied after the item goes back, so a second call can't return the same item
// twice.
void SnakeLooks::UnspawnLastHeadExpression() {
    if (ExpressionItem* item = lastHeadExpression.Get()) item->Unspawn();
    lastHeadExpression.Reset();
}

void SnakeLooks::UnspawnLastTailExpression() {
    if (ExpressionItem* item = lastTailExpression.Get()) item->Unspawn();
    lastTailExpression.Reset();
}

ExpressionItem* SnakeLooks::HeadExpressionItem() const { return lastHeadExpression.Get(); }

// The animated face goes back first, because the static eyes and mouth take its place on the head.
void SnakeLooks::LoadEyesAndMouth(BaseCharacterEntity& snake, int eyesId, int mouthId) {
    UnspawnLastHeadExpression();
    LoadPart(snake, StaticFacePart::Eyes, eyesId);
    LoadPart(snake, StaticFacePart::Mouth, mouthId);
}

// Entry 0 is the eyes and entry 1 the mouth; further entries are ignored.
void SnakeLooks::LoadEyesAndMouth(BaseCharacterEntity& snake) {
    const std::vector<int>& parts = SkinService::Instance().SnakeSkinData().mPartList;
    if (parts.size() >= 2) LoadEyesAndMouth(snake, parts[0], parts[1]);
}

// Deals the colours out again from the head to the tail of a body that already has segments. With
// 3 colours, a picture head and 4 segments, the head takes 0, the segments 1, 2, 0, 1, and the
// index ends at 5, so the tail and the next segment get 5 % 3 = 2.
void SnakeLooks::ChangeColorOrSkin(BaseCharacterEntity& snake, bool head, bool tail) {
    if (m_ColorList.empty()) return;
    hasHeadExpression = head;
    hasTailExpression = tail;
    const int colours = static_cast<int>(m_ColorList.size());
    SnakeData* parts = snake.m_Parts.Get();
    engine::SpriteRenderer* headSprite = parts ? parts->HeadSprite.Get() : nullptr;
    engine::SpriteRenderer* tailSprite = parts ? parts->TailSprite.Get() : nullptr;
    int index = 0;
    const auto next = [&] { return SnakeServices::BodySpriteOf(m_ColorList[index++ % colours]); };
    if (head) {
        if (headSprite) headSprite->ClearSprite();
    } else if (const engine::Sprite* sprite = next(); sprite && headSprite) {
        headSprite->SetSprite(*sprite);
    }
    const SnakeBodyChain& body = snake.Body();
    for (int i = 0; i < body.Count(); ++i) {
        // Taken before the segment is checked, so a missing segment still uses up its colour and
        // those behind it keep the pattern.
        const engine::Sprite* sprite = next();
        if (SnakeBodyEntity* segment = body.Segment(i); segment && sprite) segment->SetSprite(*sprite);
    }
    // The tail shows the colour the next segment will take, as growth keeps it.
    bodyColorIndex = index % colours;
    if (tail) {
        if (tailSprite) tailSprite->ClearSprite();
    } else if (const engine::Sprite* sprite = SnakeServices::BodySpriteOf(m_ColorList[bodyColorIndex]);
               sprite && tailSprite) {
        tailSprite->SetSprite(*sprite);
    }
    ApplyMaterialValues(snake);
}

void SnakeLooks::LoadPart(BaseCharacterEntity& snake, StaticFacePart part, int id) {
    engine::GameObject* face = snake.m_Named.HeadExpression.Get();
    engine::Transform* found = face ? face->transform().Find(kStaticParts[static_cast<int>(part)]) : nullptr;
    if (!found) return;
    // ClearStaticFace or ShowStaticFace may have switched the part off, so it is switched on
    // before the row is looked up, even if no row is found.
    found->gameObject().SetActive(true);
    const QKStaticFaceInfo* row = GameTables::Find<QKStaticFaceInfo>(id);
    // Without the table (a world without data) the part stays as it is; a missing row is bad data.
    if (!row) {
        if (!GameTables::Rows<QKStaticFaceInfo>().empty())
            QKDebug::Error("BaseCharacterEntity.LoadPart: no static face row " + std::to_string(id) + ".");
        return;
    }
    UIUtils::ReplaceSpriteRendererInAtlas(found->gameObject().GetComponent<engine::SpriteRenderer>(), row->Atlas(),
                                          row->AssetPath(), false, "UI");
    // The table gives the height in hundredths of a unit: an offset of 25 puts the part at y 0.25.
    // Position and scale are set outright, so nothing adds up when parts are changed repeatedly.
    found->SetLocalPosition({0.0f, row->Offset() * 0.01f, 0.0f});
    found->SetLocalScale({row->Scale(), row->Scale(), row->Scale()});
}

// Empties the pictures as well as hiding the parts, so a later ShowStaticFace(true) doesn't bring
// back the eyes and mouth of an earlier skin.
void SnakeLooks::ClearStaticFace(BaseCharacterEntity& snake) {
    engine::GameObject* face = snake.m_Named.HeadExpression.Get();
    if (!face) return;
    for (const char* name : kStaticParts) {
        engine::Transform* found = face->transform().Find(name);
        if (!found) continue;
        if (auto* renderer = found->gameObject().GetComponent<engine::SpriteRenderer>()) renderer->ClearSprite();
        found->gameObject().SetActive(false);
    }
}

// Only switches the parts on or off and keeps their pictures, so they can be shown again without
// another table lookup.
void SnakeLooks::ShowStaticFace(BaseCharacterEntity& snake, bool show) {
    engine::GameObject* face = snake.m_Named.HeadExpression.Get();
    if (!face) return;
    for (const char* part : kStaticParts)
        if (engine::Transform* found = face->transform().Find(part)) found->gameObject().SetActive(show);
}

// The type is recorded and the snake told even when no animated face is present. A dead snake
// keeps its last expression.
void SnakeLooks::PlayExpression(BaseCharacterEntity& snake, ExpressionSceneType type) {
    if (snake.m_Dead) return;
    currentExpression = type;
    snake.OnExpressionPlayed(type);
    if (ExpressionItem* head = lastHeadExpression.Get()) head->ChangeExpressionType(type);
}

void SnakeLooks::StepIdleExpression(BaseCharacterEntity& snake, float deltaSeconds) {
    RuntimeExpressionIdleAnimTimer += deltaSeconds;
    // The timer restarts from zero, dropping any overshoot: with an interval of 5 s, a frame
    // ending at 5.02 s starts the next wait at 0, not 0.02. The call goes through the snake's
    // PlayExpressionByType so that its own handling runs too.
    if (RuntimeExpressionIdleAnimTimer > BattleTuning::Instance().ExpressionIdleTimeInterval && !snake.isModel) {
        RuntimeExpressionIdleAnimTimer = 0.0f;
        snake.PlayExpressionByType(ExpressionSceneType::Idle);
    }
}

// The glow rises by one per second of boosting. The limit is tested before the step, so the last
// step may pass it by up to a frame: with limit 0.5, 0.49 plus 0.02 ends at 0.51. At rest neither
// branch runs and no material is written.
void SnakeLooks::UpdateBoostGlow(BaseCharacterEntity& snake, float deltaSeconds) {
    if (snake.m_Dead || snake.Invincible()) return;
    const float limit = BattleTuning::Instance().Transparency;
    if (snake.isSpeedUpMode && value < limit) {
        value += deltaSeconds;
        ApplyMaterialValues(snake);
    } else if (!snake.isSpeedUpMode && value > 0.0f) {
        value = 0.0f;
        ApplyMaterialValues(snake);
    }
}

// Changing value or hideValue shows nothing on the head, the tail or their items until this runs.
// Pictures and animated items both get the blocks, as either may be the one on screen.
void SnakeLooks::ApplyMaterialValues(BaseCharacterEntity& snake) {
    for (engine::MaterialPropertyBlock* block : {&mBodyGlow.Values(), &mHeadBlock, &mTailBlock}) {
        block->SetFloat(engine::ShaderProperty::kFloatA, value);
        block->SetFloat(engine::ShaderProperty::kFloatC, hideValue);
    }
    if (SnakeData* parts = snake.m_Parts.Get()) {
        if (engine::SpriteRenderer* head = parts->HeadSprite.Get()) head->SetPropertyBlock(mHeadBlock);
        if (engine::SpriteRenderer* tail = parts->TailSprite.Get()) tail->SetPropertyBlock(mTailBlock);
    }
    if (ExpressionItem* head = lastHeadExpression.Get()) head->ChangeMaterial(mHeadBlock);
    if (ExpressionItem* tail = lastTailExpression.Get()) tail->ChangeMaterial(mTailBlock);
}

// Wraps again on reading, because a shorter list may have left the index past its end: index 4 in
// a list of 3 gives colour 1.
int SnakeLooks::SegmentColourId() const {
    return m_ColorList[Wrapped(bodyColorIndex, static_cast<int>(m_ColorList.size()))];
}

// Steps may be negative for a shrinking body: from index 0 in a list of 3, one step back gives 2.
void SnakeLooks::AdvanceColour(int steps) {
    bodyColorIndex = Wrapped(bodyColorIndex + steps, static_cast<int>(m_ColorList.size()));
}

// With a single colour the tail needs no change. The index is used unwrapped here, so it must
// already be in range, as AdvanceColour, ChangeColorOrSkin and ShowInitHeadAndTail leave it.
void SnakeLooks::ShowNextColourOnTail(SnakeData* parts) const {
    if (m_ColorList.size() <= 1 || hasTailExpression || !parts || !parts->TailSprite) return;
    if (const engine::Sprite* sprite = SnakeServices::BodySpriteOf(m_ColorList[bodyColorIndex]))
        parts->TailSprite->SetSprite(*sprite);
}

// Only sets the state; the cleared blocks get their floats back at the next ApplyMaterialValues,
// which ShowInitHeadAndTail ends with. The colour list and the request counters stay: counters set
// back to 0 could match an answer still due from an earlier life.
void SnakeLooks::Reset() {
    value = 0.0f;
    hideValue = 1.0f;
    mBodyBlock.Clear();
    mBodyGlow.Values().Clear();
    mHeadBlock.Clear();
    mTailBlock.Clear();
    bodyColorIndex = 0;
    hasHeadExpression = hasTailExpression = false;
    currentExpression = ExpressionSceneType::Idle;
    RuntimeExpressionIdleAnimTimer = 0.0f;
}

// Raising both counters makes every pending answer stale, even if the same pooled snake is showing
// again by the time it arrives. Without this a late face would land on the next life.
void SnakeLooks::Release() {
    expressionId = 0;
    ++m_FaceRequest;
    ++m_TailRequest;
    UnspawnLastHeadExpression();
    UnspawnLastTailExpression();
}

}  // namespace qk::main
