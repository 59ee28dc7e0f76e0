// How a snake looks: its body colours, the head and tail pictures, the animated face and tail or the
// static eyes and mouth, the expression shown, and the glow and visibility on its material blocks.
#pragma once

#include <span>
#include <vector>

#include "game/battle/ExpressionTypes.h"
#include "runtime/engine/render/Material.h"
#include "runtime/engine/render/SharedPropertyBlock.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class Sprite;
}  // namespace engine

namespace qk::main {

class BaseCharacterEntity;
class ExpressionItem;
class SnakeData;
struct NewShowSnakeSkinData;

// Owned by its snake, which passes itself to every operation that reaches the snake's parts. Main thread
// only. The expression items arrive from the expression service, possibly later than asked.
class SnakeLooks {
public:
    // The values a look block holds, with room over: the glow and hide floats and a face's or tail's
    // texture. Blocks and their pictures' copies are reserved for this many, so a life writes no new room.
    static constexpr int LookBlockEntries = 4;

    std::vector<int> m_ColorList{1};  // body colour ids, never empty
    int bodyColorIndex = 0;           // into m_ColorList: the colour the next segment takes
    bool hasHeadExpression = false;   // the skin animates the head: no head picture
    bool hasTailExpression = false;   // the skin animates the tail: no tail picture
    int expressionId = 0;
    ExpressionSceneType currentExpression = ExpressionSceneType::Idle;
    float RuntimeExpressionIdleAnimTimer = 0.0f;  // s since the idle expression last played
    float value = 0.0f;      // glow, shader float "_FloatA"
    float hideValue = 1.0f;  // visibility, shader float "_FloatC"
    engine::MaterialPropertyBlock mBodyBlock, mHeadBlock, mTailBlock;
    // The glow and visibility of the whole body: every lent segment's renderer reads them from here
    // when it is drawn, so a change is one write for the snake, not one per segment. mBodyBlock holds
    // what a segment's own block starts from (its picture).
    engine::SharedPropertyBlock mBodyGlow;

    // An empty list keeps the current one: segments need a colour.
    void SetColorList(std::span<const int> list);
    void ShowInitHeadAndTail(BaseCharacterEntity& snake, bool head, bool tail);
    void LoadFaceAndTail(BaseCharacterEntity& snake, int id, ExpressionType type);
    void LoadEyesAndMouth(BaseCharacterEntity& snake, int eyesId, int mouthId);
    // The player's chosen eyes and mouth; nothing while the wardrobe record holds no such pair.
    void LoadEyesAndMouth(BaseCharacterEntity& snake);
    void LoadPart(BaseCharacterEntity& snake, StaticFacePart part, int id);
    void ClearStaticFace(BaseCharacterEntity& snake);
    // The static eyes and mouth under "SnakeHead/Expression": hidden at the end of the death's blink,
    // shown again with a new life.
    void ShowStaticFace(BaseCharacterEntity& snake, bool show);
    void ChangeColorOrSkin(BaseCharacterEntity& snake, bool head, bool tail);
    // ---- Dressing the display snakes (home screen, wardrobe showcase) from a skin's look.
    // The face of expression id with that type (an animated head), else the player's static eyes and mouth.
    void LoadFaceOrStaticParts(BaseCharacterEntity& snake, int id, ExpressionType type);
    // Recolours a grown snake as the look; its face, tail and static parts change only when the look's
    // expression differs from `expressionId`, which then takes it.
    void RedressAs(BaseCharacterEntity& snake, const NewShowSnakeSkinData& look, int& expressionId);
    // A face-part row on the eyes (Part 0) or the mouth (Part 1), other rows nothing; 0 or below: the
    // player's saved eyes and mouth.
    void ShowDecorate(BaseCharacterEntity& snake, int staticFaceId);
    void UnspawnLastHeadExpression();
    void UnspawnLastTailExpression();
    ExpressionItem* HeadExpressionItem() const;

    // The base part of PlayExpressionByType: nothing when dead.
    void PlayExpression(BaseCharacterEntity& snake, ExpressionSceneType type);
    // Plays the idle expression every ExpressionIdleTimeInterval s (not on a showcase model).
    void StepIdleExpression(BaseCharacterEntity& snake, float deltaSeconds);
    // The glow grows while boosting and goes at once after; the death and invincibility own it then.
    void UpdateBoostGlow(BaseCharacterEntity& snake, float deltaSeconds);
    // Shader floats onto the head and tail blocks and pictures and into the body's shared block.
    void ApplyMaterialValues(BaseCharacterEntity& snake);

    // ---- The colours as the body grows and shrinks.
    int SegmentColourId() const;
    void AdvanceColour(int steps);
    // With more than one colour and a tail picture: the tail shows the colour the next segment takes.
    void ShowNextColourOnTail(SnakeData* parts) const;

    // A new life: no glow, fully visible, the idle expression.
    void Reset();
    // At hide: every face and tail item goes back, and the answers still coming are refused.
    void Release();

private:
    void LoadFace(BaseCharacterEntity& snake, ExpressionType type);
    void LoadTail(BaseCharacterEntity& snake);
    // Asks the expression service for an item of kind (face or tail) under parent; it lands in that
    // kind's slot when it arrives for the kind's latest request.
    void RequestExpressionItem(BaseCharacterEntity& snake, const engine::Ref<engine::GameObject>& parent,
                               SpineType kind, ExpressionType type);
    int& RequestSerial(SpineType kind) { return kind == SpineType::Tail ? m_TailRequest : m_FaceRequest; }
    engine::Ref<ExpressionItem>& ItemSlot(SpineType kind) {
        return kind == SpineType::Tail ? lastTailExpression : lastHeadExpression;
    }

    engine::Ref<ExpressionItem> lastHeadExpression, lastTailExpression;
    // Grow with every face and tail request and at hide; an answer to an older request is given back.
    int m_FaceRequest = 0;
    int m_TailRequest = 0;
};

}  // namespace qk::main
