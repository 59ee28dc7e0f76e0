// The small snake drawn in a skin page cell: a head, up to ten body images and a tail laid out on a
// slant, dressed as a skin's look with its animated head and tail or the player's eyes and mouth.
#pragma once

#include <vector>

#include "game/ui/ItemRender.h"
#include "game/wardrobe/PreviewParts.h"
#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace qk::main {

struct NewShowSnakeSkinData;

// Main thread only; owned by its cell. Children of "SnakeNode": "Head" (image) with "Node" (the animated
// head's anchor) and "StaticFace" ("Eyes", "Mouth" images), "Tail" (image) with "Node", and "body1" to
// "body10" (images; the first missing one ends the body).
class SkinItem : public ItemRender {
public:
    static constexpr int MaxBodyImages = 10;
    static constexpr float StepX = -16.0f;  // canvas units from one body slot to the next
    static constexpr float StepY = 7.0f;
    static constexpr int BigColour = 39;    // a colour drawn larger than the others
    static constexpr float BigScale = 1.3f;
    static constexpr engine::Vector3 mNormalV{0.8f, 0.8f, 1.0f};

    explicit SkinItem(engine::Transform& tf);

    // Takes the look's colours and face, then draws the snake (SetBody).
    void SetData(const std::any& data) override;
    void SetData(const NewShowSnakeSkinData& look);
    void SetBody(bool hasHead);

    const std::vector<int>& ColorList() const { return m_ColorList; }
    int FaceId() const { return mFaceId; }
    const std::vector<engine::Ref<engine::Image>>& BodyImages() const { return mBody; }
    engine::Image* TailImage() const { return mTail.Get(); }
    engine::GameObject* HeadItem() const { return mHeadItem.Item(); }
    engine::GameObject* TailItem() const { return mTailItem.Item(); }

private:
    void LoadHeadExpression();
    void LoadTailExpression();

    engine::Ref<engine::Image> mHead;
    engine::Ref<engine::Transform> mHeadNode;
    engine::Ref<engine::GameObject> mStaticFace;
    engine::Ref<engine::Image> mEyes;
    engine::Ref<engine::Image> mMouth;
    engine::Ref<engine::Image> mTail;
    engine::Ref<engine::Transform> mTailNode;
    std::vector<engine::Ref<engine::Image>> mBody;
    std::vector<int> m_ColorList;
    int mFaceId = 0;
    BorrowedExpression mHeadItem;
    BorrowedExpression mTailItem;
};

}  // namespace qk::main
