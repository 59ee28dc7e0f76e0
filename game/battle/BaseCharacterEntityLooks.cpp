// How a snake looks: the body colours, the head and tail pictures, the animated face and tail or the
// static eyes and mouth, and the expressions played on events.
#include <utility>

#include "framework/core/QKDebug.h"
#include "framework/ui/UIUtils.h"
#include "game/battle/BaseCharacterEntity.h"
#include "game/battle/ExpressionDao.h"
#include "game/battle/ExpressionItem.h"
#include "game/battle/SnakeBodyEntity.h"
#include "game/battle/SnakeData.h"
#include "game/battle/SnakeServices.h"
#include "game/battle/SnakeTail.h"
#include "game/data/GameTables.h"
#include "game/data/tables/QKStaticFaceInfo.h"
#include "game/wardrobe/SkinService.h"
#include "runtime/engine/render/SpriteRenderer.h"

namespace qk::main {
namespace {

// Dresses a snake in two ways that can be mixed between head and tail: plain pictures taken from
// the colour list, or animated items requested by expression id. ShowInitHeadAndTail or
// ChangeColorOrSkin first records which ends are animated, and LoadFaceAndTail then relies on
// those flags. Animated items arrive through a callback, and a request number decides whether an
// arrival is still wanted. The colour index left behind here is where body growth carries on.
constexpr const char* kStaticParts[] = {"Eyes", "Mouth"};

}  // namespace

// An empty list is ignored and the former colours stay, because other code indexes the list and
// takes remainders by its size.
void BaseCharacterEntity::SetColorList(std::vector<int> list) {
    if (!list.empty()) m_ColorList = std::move(list);
}

void BaseCharacterEntity::ShowInitHeadAndTail(bool head, bool tail) {
    hasHeadExpression = head;
    hasTailExpression = tail;
    bodyColorIndex = 0;
    const int colours = static_cast<int>(m_ColorList.size());
    SnakeData* parts = m_Parts.Get();
    engine::SpriteRenderer* headSprite = parts ? parts->HeadSprite.Get() : nullptr;
    engine::SpriteRenderer* tailSprite = parts ? parts->TailSprite.Get() : nullptr;
    if (head) {
        if (headSprite) headSprite->ClearSprite();
        ClearStaticFace();
    } else {
        if (const engine::Sprite* sprite = SnakeServices::BodySpriteOf(m_ColorList[0]); sprite && headSprite)
            headSprite->SetSprite(*sprite);
        // A static head has used colour 0, so the body starts at colour 1, or at 0 again when
        // there is only one colour.
        bodyColorIndex = 1 % colours;
    }
    if (tail) {
        if (tailSprite) tailSprite->ClearSprite();
    } else if (tailSprite) {
        // Finds the colour that follows a full body once the sum reaches the number of colours.
        // With 3 colours, a static head and length 5, the sum is 6 and the tail gets colour 0,
        // after segments coloured 1, 2, 0, 1, 2.
        const int sum = bodyColorIndex + GetBodyLength();
        const int index = sum >= colours ? sum % colours : bodyColorIndex;
        if (const engine::Sprite* sprite = SnakeServices::BodySpriteOf(m_ColorList[index])) tailSprite->SetSprite(*sprite);
    }
    // The head serves as the tail's predecessor until a segment is added and takes over that role.
    if (SnakeTail* snakeTail = GetSnakeTail())
        if (engine::GameObject* headObject = GetSnakeHead())
            snakeTail->SetSnakeTailData(headObject->transform(), M_Scale, RunTimeRotation);
    ApplyMaterialValues();
}

void BaseCharacterEntity::LoadFaceAndTail(int id, ExpressionType type) {
    // Must be set before the loads, as both requests read it. The walk wave also tests it.
    expressionId = id;
    if (hasHeadExpression) LoadFace(type);
    LoadTail();
}

void BaseCharacterEntity::LoadFace(ExpressionType type) {
    // The old face stays in its slot until the new one arrives, so the head is not bare in
    // between. LoadTail, by contrast, gives the old tail back first.
    RequestExpressionItem(m_Named.HeadExpression, SpineType::Face, type, m_FaceRequest, lastHeadExpression);
}

void BaseCharacterEntity::LoadTail() {
    UnspawnLastTailExpression();
    if (!hasTailExpression) return;
    RequestExpressionItem(m_Named.TailExpression, SpineType::Tail, ExpressionType::NormalExpression, m_TailRequest,
                          lastTailExpression);
}

void BaseCharacterEntity::RequestExpressionItem(const engine::Ref<engine::GameObject>& parent, SpineType kind,
                                                ExpressionType type, int& serial, engine::Ref<ExpressionItem>& slot) {
    engine::Transform* under = parent ? &parent->transform() : nullptr;
    // A new number makes earlier requests for the same slot stale: if 4 arrives after 5 was
    // issued, it no longer matches and is returned.
    const int request = ++serial;
    engine::Ref<BaseCharacterEntity> owner(this);
    // Only the snake still waiting for this very request keeps the item; after a hide, a new life or a
    // newer request it goes straight back.
    auto keep = [owner, request, &serial, &slot](ExpressionItem& item) {
        BaseCharacterEntity* snake = owner.Get();
        // The order of the tests matters: serial and slot are references into the snake, so they
        // may be touched only once the snake is known to exist.
        if (!snake || serial != request) {
            item.Unspawn();
            return;
        }
        // The replaced item is given back before the slot is overwritten, since the slot is what
        // lets this class return it later.
        if (ExpressionItem* previous = slot.Get()) previous->Unspawn();
        slot = &item;
        snake->ApplyMaterialValues();
    };
    ExpressionDao::Instance().GetFaceByExpressionIdNew(under, expressionId, kind, type, std::move(keep), false, {});
}

void BaseCharacterEntity::UnspawnLastHeadExpression() {
    if (ExpressionItem* item = lastHeadExpression.Get()) item->Unspawn();
    // Emptying the slot keeps a second call from giving the same item back twice.
    lastHeadExpression.Reset();
}

void BaseCharacterEntity::UnspawnLastTailExpression() {
    if (ExpressionItem* item = lastTailExpression.Get()) item->Unspawn();
    lastTailExpression.Reset();
}

ExpressionItem* BaseCharacterEntity::HeadExpressionItem() const { return lastHeadExpression.Get(); }

void BaseCharacterEntity::LoadEyesAndMouth(int eyesId, int mouthId) {
    UnspawnLastHeadExpression();
    LoadPart(StaticFacePart::Eyes, eyesId);
    LoadPart(StaticFacePart::Mouth, mouthId);
}

void BaseCharacterEntity::LoadEyesAndMouth() {
    const std::vector<int>& parts = SkinService::Instance().SnakeSkinData().mPartList;
    // The first entry is the eyes and the second the mouth. With fewer than two, nothing changes
    // and an animated head stays.
    if (parts.size() >= 2) LoadEyesAndMouth(parts[0], parts[1]);
}

void BaseCharacterEntity::ChangeColorOrSkin(bool head, bool tail) {
    if (m_ColorList.empty()) return;
    hasHeadExpression = head;
    hasTailExpression = tail;
    const int colours = static_cast<int>(m_ColorList.size());
    SnakeData* parts = m_Parts.Get();
    engine::SpriteRenderer* headSprite = parts ? parts->HeadSprite.Get() : nullptr;
    engine::SpriteRenderer* tailSprite = parts ? parts->TailSprite.Get() : nullptr;
    int index = 0;
    // Head and body share one running index. With 3 colours, a static head and 4 segments, the
    // head takes 0, the segments 1, 2, 0, 1, and the index ends at 5, so the tail and the next new
    // segment get 5 % 3 = 2.
    const auto next = [&] { return SnakeServices::BodySpriteOf(m_ColorList[index++ % colours]); };
    if (head) {
        if (headSprite) headSprite->ClearSprite();
    } else if (const engine::Sprite* sprite = next(); sprite && headSprite) {
        headSprite->SetSprite(*sprite);
    }
    for (int i = 0; i < m_Body.Count(); ++i) {
        // Called before the segment is checked, so a missing segment or picture still uses up its
        // colour and those behind it keep theirs.
        const engine::Sprite* sprite = next();
        if (SnakeBodyEntity* segment = m_Body.Segment(i).Get(); segment && sprite) segment->SetSprite(*sprite);
    }
    // The tail shows the colour the next segment will take, as growth keeps it.
    bodyColorIndex = index % colours;
    if (tail) {
        if (tailSprite) tailSprite->ClearSprite();
    } else if (const engine::Sprite* sprite = SnakeServices::BodySpriteOf(m_ColorList[bodyColorIndex]);
               sprite && tailSprite) {
        tailSprite->SetSprite(*sprite);
    }
    ApplyMaterialValues();
}

void BaseCharacterEntity::LoadPart(StaticFacePart part, int id) {
    engine::GameObject* face = m_Named.HeadExpression.Get();
    // The enum value indexes the name table, so the order of kStaticParts must match
    // StaticFacePart. The child object is then looked up by that name.
    engine::Transform* found = face ? face->transform().Find(kStaticParts[static_cast<int>(part)]) : nullptr;
    if (!found) return;
    // ClearStaticFace switches the part off, so it has to be switched on again here.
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
    // The row gives the height in hundredths of a unit: an offset of 25 raises the part by 0.25.
    found->SetLocalPosition({0.0f, row->Offset() * 0.01f, 0.0f});
    found->SetLocalScale({row->Scale(), row->Scale(), row->Scale()});
}

// Empties the pictures as well as hiding the objects, so a part that LoadPart switches on again
// does not bring back the old face.
void BaseCharacterEntity::ClearStaticFace() {
    engine::GameObject* face = m_Named.HeadExpression.Get();
    if (!face) return;
    for (const char* name : kStaticParts) {
        engine::Transform* found = face->transform().Find(name);
        if (!found) continue;
        if (auto* renderer = found->gameObject().GetComponent<engine::SpriteRenderer>()) renderer->ClearSprite();
        found->gameObject().SetActive(false);
    }
}

void BaseCharacterEntity::PlayExpressionByType(ExpressionSceneType type) {
    // Dead() plays its expression before it sets m_Dead, which is why the death expression still
    // passes this test and later ones do not.
    if (m_Dead) return;
    currentExpression = type;
    OnExpressionPlayed(type);
    // Without an animated head the scene type is still recorded and the hook has still run; only
    // the animation is left out.
    if (ExpressionItem* head = lastHeadExpression.Get()) head->ChangeExpressionType(type);
}

}  // namespace qk::main
