// Laying out and dressing the cell's small snake.
#include "game/wardrobe_ui/SkinItem.h"

#include <string>

#include "framework/ui/UIUtils.h"
#include "game/data/GameTables.h"
#include "game/data/tables/QKSnakeBodyColorInfo.h"
#include "game/progression/PlayerService.h"
#include "game/ui/FormParts.h"
#include "game/wardrobe/NewShowSnakeSkinData.h"
#include "game/wardrobe/SkinService.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/scene/Transform.h"
#include "runtime/engine/ui/Image.h"

namespace qk::main {
namespace {

// Lays out a small snake once and then dresses it for each skin given to it. The constructor
// places the body images and the tail along a slant from the head. SetData takes the colours and
// the face id from the look, and SetBody deals the colours out from head to tail. Skins with an
// animated head borrow one for the head anchor; the others show the head image with the player's
// own eyes and mouth. An animated tail is requested for both, and the plain tail image stands in
// until it arrives.
constexpr const char* Owner = "SkinItem";

void SetImageEnabled(engine::Image* image, bool enabled) {
    if (image) image->SetEnabled(enabled);
}

// The body colour's sprite: the player service's while its atlas is in, else asked of the UI atlases,
// which show it once the atlas arrives (a page opened right after start-up).
void SetColourSprite(engine::Image* image, int colour) {
    if (!image) return;
    if (PlayerService::Instance().HasBodySprites()) {
        // If the service has its atlas but no sprite for this colour, the image keeps the sprite
        // it had.
        if (const engine::Sprite* sprite = PlayerService::Instance().GetBodySprite(colour)) image->SetSprite(*sprite);
        return;
    }
    if (const QKSnakeBodyColorInfo* row = GameTables::Find<QKSnakeBodyColorInfo>(colour))
        UIUtils::ReplaceImageInAtlas(image, PlayerService::BodyAtlasName, row->AsssetName(), false, "UI");
}

}  // namespace

SkinItem::SkinItem(engine::Transform& tf) : ItemRender(tf) {
    mHead = FormParts::Find<engine::Image>(tf, Owner, "Head");
    mHeadNode = FormParts::Find<engine::Transform>(tf, Owner, "Head/Node");
    mStaticFace = FormParts::Find<engine::GameObject>(tf, Owner, "Head/StaticFace");
    mEyes = FormParts::Find<engine::Image>(tf, Owner, "Head/StaticFace/Eyes");
    mMouth = FormParts::Find<engine::Image>(tf, Owner, "Head/StaticFace/Mouth");
    mTail = FormParts::Find<engine::Image>(tf, Owner, "Tail");
    mTailNode = FormParts::Find<engine::Transform>(tf, Owner, "Tail/Node");
    // Without a head image the layout starts from the zero position.
    const engine::Vector3 head = mHead ? mHead->transform().LocalPosition() : engine::Vector3{};
    // The body slots lie on a slant from the head; the tail one step past the last slot tried.
    int slot = 1;
    for (; slot <= MaxBodyImages; ++slot) {
        engine::Transform* body = tf.Find("body" + std::to_string(slot));
        engine::Image* image = body ? body->gameObject().GetComponent<engine::Image>() : nullptr;
        if (!image) break;
        const float step = static_cast<float>(slot);
        // Slot n sits n steps from the head, so body4 is at head + (-64, 28).
        body->SetLocalPosition(head + engine::Vector3(StepX * step, StepY * step, 0.0f));
        mBody.emplace_back(image);
    }
    // With all ten images the loop ends at slot 11 and the tail goes to step 11. If body4 is the
    // first one missing, the loop stops at 4 and the tail goes to step 5.
    const float tailStep = static_cast<float>(slot == MaxBodyImages + 1 ? slot : slot + 1);
    if (engine::Image* tail = mTail.Get())
        tail->transform().SetLocalPosition(head + engine::Vector3(StepX * tailStep, StepY * tailStep, 0.0f));
}

void SkinItem::SetData(const std::any& data) {
    ItemRender::SetData(data);
    // A payload of another type is kept by the base, but the snake stays as it was drawn.
    if (const auto* look = std::any_cast<NewShowSnakeSkinData>(&data)) SetData(*look);
}

void SkinItem::SetData(const NewShowSnakeSkinData& look) {
    m_ColorList = look.GetColorList();
    mFaceId = look.GetExpressionId();
    SetBody(look.HasHead());
}

void SkinItem::SetBody(bool hasHead) {
    FormParts::SetShown(mHeadNode, hasHead);
    FormParts::SetShown(mStaticFace, !hasHead);
    const std::size_t colours = m_ColorList.size();
    std::size_t index = 0;
    if (hasHead) {
        SetImageEnabled(mHead.Get(), false);
    } else {
        SetImageEnabled(mHead.Get(), true);
        if (colours > 0) SetColourSprite(mHead.Get(), m_ColorList[0]);
        // A cell is reused between skins, so the animated head of an earlier skin has to go before
        // the static face is used.
        mHeadItem.Clear();
        const std::vector<int>& parts = SkinService::Instance().SnakeSkinData().mPartList;
        // The part list may be shorter than two entries; a missing eye or mouth part is passed on
        // as 0.
        DressFacePart(mEyes.Get(), parts.size() > 0 ? parts[0] : 0);
        DressFacePart(mMouth.Get(), parts.size() > 1 ? parts[1] : 0);
        // The head image has used the first colour, so the body goes on with the second. Colours
        // 5, 7, 9 give head 5 and body 7, 9, 5, 7 and so on; with an animated head the body starts
        // at 5. A single colour is repeated throughout.
        index = colours > 1 ? 1 : 0;
    }
    for (const engine::Ref<engine::Image>& body : mBody) {
        engine::Image* image = body.Get();
        // An empty colour list leaves the sprites alone and also avoids a remainder by zero below.
        if (!image || colours == 0) continue;
        const int colour = m_ColorList[index % colours];
        SetColourSprite(image, colour);
        // The scale is set for both cases, because a reused image may still be enlarged from an
        // earlier skin.
        image->transform().SetLocalScale(colour == BigColour ? engine::Vector3(BigScale, BigScale, 1.0f) : mNormalV);
        index = (index + 1) % colours;
    }
    // The index now points past the last body image, so the tail continues the same colour cycle.
    if (colours > 0) SetColourSprite(mTail.Get(), m_ColorList[index % colours]);
    // Must come before LoadTailExpression, whose callback hides this image; enabling it afterwards
    // could leave both tails visible.
    SetImageEnabled(mTail.Get(), true);
    if (hasHead) LoadHeadExpression();
    LoadTailExpression();
}

void SkinItem::LoadHeadExpression() {
    if (engine::Transform* node = mHeadNode.Get()) mHeadItem.Request(*node, mFaceId, false, nullptr, nullptr);
}

void SkinItem::LoadTailExpression() {
    // The old tail is returned even when the anchor is missing, so no tail from an earlier skin
    // remains.
    mTailItem.Clear();
    engine::Transform* node = mTailNode.Get();
    if (!node) return;
    mTailItem.Request(*node, mFaceId, true, [this](engine::GameObject&) { SetImageEnabled(mTail.Get(), false); }, nullptr);
}

}  // namespace qk::main
