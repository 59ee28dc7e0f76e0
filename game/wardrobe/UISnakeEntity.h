// The waving canvas snake with which pop-ups show a skin: a fixed set of layout images dressed as the
// skin's colours, static eyes and mouth or an animated head, an animated tail when the face has one.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/ui/Curvy_Sin.h"
#include "game/wardrobe/PreviewParts.h"
#include "game/wardrobe/NewShowSnakeSkinData.h"
#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/scene/ReferenceFieldList.h"

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine

namespace qk::main {

// Main thread only; inert until Init. It never joins the battle's snake table. Animated parts come from
// PreviewExpressionSource and are given back when replaced, cleared or when the preview is destroyed; a
// part that arrives after a newer request, or after the preview is gone, is given back at once.
class UISnakeEntity : public engine::Behaviour<UISnakeEntity> {
public:
    static constexpr float WaveHeight = 50.0f;       // canvas units: the parts swing +-25 with the pop-ups' curve
    static constexpr float WaveStep = 0.02f;         // s of curve phase between neighbouring parts
    static constexpr int BigSegmentColour = 39;      // a skin starting with this colour has larger segments
    static constexpr float BigSegmentScale = 1.3f;
    static constexpr float SegmentScale = 0.8f;

    // Keeps the curve, forgets the dressed skin (and parts a copied preview still names), finds
    // "Head/StaticFace" with "Eyes" and "Mouth".
    void Init(const Curvy_Sin& sin);
    // Dresses the preview as the skin with the eyes and mouth of partList ([eyes, mouth] face-part rows;
    // none: the worn ones). Redresses only when the skin or the resolved parts differ from the last
    // dressing; a skin without a look keeps the old look and is asked for again next time.
    void ChangeSkin(int id, const std::optional<std::vector<int>>& partList);
    void ClearHead();
    virtual void LoadHeadExpression();
    virtual void LoadTailExpression();
    // For a skin without its own head: shows face `id` as the animated head.
    void ChangeShowFace(int id);
    // Loops the expression animation of that index on the animated head, when one is shown.
    void ChangeFace(int index);

    // The colour of each image of bodyList, in order: the skin's colours repeated from the first.
    // Empty when the skin has no colours (nothing is dressed then).
    static std::vector<int> BodyColours(const std::vector<int>& colours, std::size_t imageCount);

    int SkinId() const { return skinId; }
    const std::vector<engine::Ref<engine::Image>>& BodyList() const { return bodyList; }
    engine::GameObject* HeadItem() const { return m_Head.Item(); }
    engine::GameObject* TailItem() const { return m_Tail.Item(); }

    void ReadFields(engine::TemplateFields& fields);

protected:
    void Update() override;
    void OnDestroy() override;

    // An animated head has just been put on.
    virtual void HeadArrived() {}

    // The images coloured for the current skin: head image (skins without a head of their own), the
    // body segments, the tail image.
    std::vector<engine::Ref<engine::Image>> bodyList;

private:

    engine::Ref<engine::Image> HeadImage;
    engine::Ref<engine::Transform> HeadNode;
    std::vector<engine::Ref<engine::Image>> SnakeBodyList;
    engine::Ref<engine::Image> TailImage;
    engine::Ref<engine::Transform> TailNode;
    std::vector<engine::Ref<engine::Transform>> SnakePartList;

    BorrowedExpression m_Head;
    BorrowedExpression m_Tail;
    std::optional<NewShowSnakeSkinData> mData;
    int skinId = 0;
    std::vector<int> m_Parts;  // the eyes and mouth of the last dressing
    bool m_Dressed = false;
    int mFaceId = 0;
    std::optional<Curvy_Sin> mCurvy_Sin;
    float time = 0.0f;
    engine::Ref<engine::GameObject> m_StaticFace;
    engine::Ref<engine::Image> Eyes;
    engine::Ref<engine::Image> Mouth;

public:
    static constexpr engine::ReferenceFieldList ReferenceFields{
        engine::ReferenceField{"HeadImage", &UISnakeEntity::HeadImage},
        engine::ReferenceField{"HeadNode", &UISnakeEntity::HeadNode},
        engine::ReferenceField{"SnakeBodyList", &UISnakeEntity::SnakeBodyList},
        engine::ReferenceField{"TailImage", &UISnakeEntity::TailImage},
        engine::ReferenceField{"TailNode", &UISnakeEntity::TailNode},
        engine::ReferenceField{"SnakePartList", &UISnakeEntity::SnakePartList}};
};

// A preview with a grey overlay for unlock progress: the colour fills in from the tail as it grows.
class UnlockSnakeEntity : public engine::Behaviour<UnlockSnakeEntity, UISnakeEntity> {
public:
    static constexpr engine::Color Grey{0.45f, 0.45f, 0.45f, 1.0f};

    // Progress 0 .. 1; switches the overlay on.
    void ChangeColor(float slider);
    void ChangeColor();
    // How many images from the head side are grey at this progress.
    static int GreyCount(std::size_t imageCount, float slider);

protected:
    // The overlay is re-applied to a head that arrives after it was set.
    void HeadArrived() override { ChangeColor(); }

private:
    bool changeColor = false;
    float slider = 0.0f;
};

}  // namespace qk::main
