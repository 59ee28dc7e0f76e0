// Dressing a preview snake from a skin's look, its wave, and the borrowed animated head and tail.
#include "game/wardrobe/UISnakeEntity.h"

#include <cmath>

#include "framework/core/ProcessStateResets.h"
#include "framework/core/QKDebug.h"
#include "game/progression/PlayerService.h"
#include "game/wardrobe/PreviewExpressionSource.h"
#include "game/wardrobe/SkinService.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/time/Time.h"
#include "runtime/engine/ui/Image.h"

namespace qk::main {
namespace {

// Dresses a preview and keeps it moving. ChangeSkin collects the images to colour in bodyList,
// gives them sprites from the skin's repeated colours, then requests the borrowed head and tail,
// whose callbacks finish the work. Init has to come first, since ChangeSkin and Update do nothing
// without the curve. UnlockSnakeEntity lays its grey over the same bodyList and repeats it when a
// head arrives. Image and node references may be empty, so their pointers can be null.
void SetImageEnabled(engine::Image* image, bool enabled) {
    if (image) image->SetEnabled(enabled);
}

}  // namespace

void UISnakeEntity::ReadFields(engine::TemplateFields& fields) { ReferenceFields.Read(*this, fields); }

void UISnakeEntity::Init(const Curvy_Sin& sin) {
    mCurvy_Sin = sin;
    skinId = 0;
    // Without this, ChangeSkin could take skin 0 with unchanged parts for the look already shown
    // and skip it.
    m_Dressed = false;
    m_Head.Clear();
    m_Tail.Clear();
    time = 0.0f;
    bodyList.clear();
    engine::Transform* staticFace = transform().Find("Head/StaticFace");
    m_StaticFace = staticFace ? &staticFace->gameObject() : nullptr;
    engine::Transform* eyes = staticFace ? staticFace->Find("Eyes") : nullptr;
    engine::Transform* mouth = staticFace ? staticFace->Find("Mouth") : nullptr;
    Eyes = eyes ? eyes->gameObject().GetComponent<engine::Image>() : nullptr;
    Mouth = mouth ? mouth->gameObject().GetComponent<engine::Image>() : nullptr;
}

// Colours {3, 7, 9} on five images give 3, 7, 9, 3, 7. The early return for no colours also keeps
// the modulo from dividing by zero.
std::vector<int> UISnakeEntity::BodyColours(const std::vector<int>& colours, std::size_t imageCount) {
    std::vector<int> result;
    if (colours.empty()) return result;
    result.reserve(imageCount);
    for (std::size_t i = 0; i < imageCount; ++i) result.push_back(colours[i % colours.size()]);
    return result;
}

void UISnakeEntity::ChangeSkin(int id, const std::optional<std::vector<int>>& partList) {
    if (!mCurvy_Sin) return;  // not initialised yet
    SkinService& skins = SkinService::Instance();
    // The worn parts are resolved before the comparison below, so a change of worn eyes or mouth
    // redresses the same skin.
    const std::vector<int> parts = partList ? *partList : skins.SnakeSkinData().mPartList;
    if (m_Dressed && id == skinId && parts == m_Parts) return;
    const NewShowSnakeSkinData* look = skins.GetSkinDataById(id);
    if (!look) return;  // the old look stays; the id is asked for again next time
    const std::vector<int> colours = look->GetColorList();
    if (colours.empty()) {
        QKDebug::Error("UISnakeEntity: skin " + std::to_string(id) + " has no body colours; the preview is not dressed.");
        return;
    }
    // Recorded only after both checks above, so a failed attempt is not remembered as the current
    // dressing.
    skinId = id;
    m_Parts = parts;
    m_Dressed = true;
    mData = *look;
    mFaceId = mData->GetExpressionId();
    // The order of bodyList decides the colours: the first colour goes to the head image, or to
    // the first segment when the skin has its own head.
    bodyList.clear();
    const bool hasHead = mData->HasHead();
    if (engine::GameObject* face = m_StaticFace.Get()) face->SetActive(!hasHead);
    if (hasHead) {
        SetImageEnabled(HeadImage.Get(), false);
    } else {
        SetImageEnabled(HeadImage.Get(), true);
        bodyList.push_back(HeadImage);
        ClearHead();
        // A list too short for the eyes or mouth falls back to part 0 for that piece.
        DressFacePart(Eyes.Get(), parts.size() > 0 ? parts[0] : 0);
        DressFacePart(Mouth.Get(), parts.size() > 1 ? parts[1] : 0);
    }
    // Only the first colour counts: {39, 4} scales every segment by 1.3, {4, 39} by 0.8.
    const float scale = colours.front() == BigSegmentColour ? BigSegmentScale : SegmentScale;
    for (const engine::Ref<engine::Image>& segment : SnakeBodyList) {
        if (engine::Image* image = segment.Get()) image->transform().SetLocalScale({scale, scale, 1.0f});
        bodyList.push_back(segment);
    }
    bodyList.push_back(TailImage);
    // Shown before the tail is requested below; enabling it afterwards could put the image back
    // over an animated tail that has already arrived.
    SetImageEnabled(TailImage.Get(), true);

    // One colour per entry, so sequence[i] stays in range. An empty reference still uses up its
    // colour, and an image without a sprite keeps its old one.
    const std::vector<int> sequence = BodyColours(colours, bodyList.size());
    PlayerService& player = PlayerService::Instance();
    for (std::size_t i = 0; i < bodyList.size(); ++i) {
        engine::Image* image = bodyList[i].Get();
        if (!image) continue;
        if (const engine::Sprite* sprite = player.GetBodySprite(sequence[i])) image->SetSprite(*sprite);
    }
    if (hasHead) LoadHeadExpression();
    LoadTailExpression();
}

void UISnakeEntity::ClearHead() { m_Head.Clear(); }

void UISnakeEntity::LoadHeadExpression() {
    engine::Transform* node = HeadNode.Get();
    if (!node) return;
    m_Head.Request(*node, mFaceId, false, [this](engine::GameObject&) { HeadArrived(); }, nullptr);
}

void UISnakeEntity::LoadTailExpression() {
    engine::Transform* node = TailNode.Get();
    if (!node) return;
    // The plain tail image stays visible until the animated one arrives, and comes back if the
    // request fails, so the snake is not left without a tail.
    m_Tail.Request(
        *node, mFaceId, true, [this](engine::GameObject&) { SetImageEnabled(TailImage.Get(), false); },
        [this] {
            m_Tail.Clear();
            SetImageEnabled(TailImage.Get(), true);
        });
}

void UISnakeEntity::ChangeShowFace(int id) {
    // Before the first dressing mData is empty and the call is ignored. A dressing sets mFaceId to
    // the skin's own expression, so asking for that id afterwards requests nothing.
    if (!mData || mData->HasHead() || id == mFaceId) return;
    mFaceId = id;
    LoadHeadExpression();
}

void UISnakeEntity::ChangeFace(int index) {
    engine::GameObject* head = m_Head.Item();
    PreviewExpressionSource* source = PreviewExpressionSource::Current();
    if (!head || !source) return;
    source->PlayExpression(*head, index);
}

void UISnakeEntity::Update() {
    if (!mCurvy_Sin) return;
    time += engine::Time::DeltaTime();
    for (std::size_t i = 0; i < SnakePartList.size(); ++i) {
        engine::Transform* part = SnakePartList[i].Get();
        if (!part) continue;
        engine::Vector3 position = part->LocalPosition();
        // Each part reads the curve slightly ahead of the one before: at time 1.0, part 10 reads
        // it at 1.2. A curve value of 0.5 puts the part at y = 25; x and z stay as laid out.
        position.y = WaveHeight * mCurvy_Sin->GetZhengXianValue(time + WaveStep * static_cast<float>(i));
        part->SetLocalPosition(position);
    }
}

void UISnakeEntity::OnDestroy() {
    m_Head.Clear();
    m_Tail.Clear();
}

// With ten images, progress 0 gives 9, so the last image keeps its colour even then; 0.25 gives
// 6.75, rounded up to 7; 1 gives 0. Progress above 1 is held at 0 by the max.
int UnlockSnakeEntity::GreyCount(std::size_t imageCount, float slider) {
    if (imageCount == 0) return 0;
    const float grey = (1.0f - slider) * static_cast<float>(imageCount - 1);
    // Guard the float product so that 0.5 x 9 = 4.5 rounds up to 5 and an exact 4.0 stays 4.
    return std::max(0, static_cast<int>(std::ceil(grey - 1e-4f)));
}

void UnlockSnakeEntity::ChangeColor(float progress) {
    slider = progress;
    changeColor = true;
    ChangeColor();
}

void UnlockSnakeEntity::ChangeColor() {
    if (!changeColor) return;
    const int grey = GreyCount(bodyList.size(), slider);
    for (std::size_t i = 0; i < bodyList.size(); ++i)
        if (engine::Image* image = bodyList[i].Get()) image->SetColor(static_cast<int>(i) < grey ? Grey : engine::Color::White());
    engine::GameObject* head = HeadItem();
    PreviewExpressionSource* source = PreviewExpressionSource::Current();
    if (!head || !source) return;
    source->PlayExpression(*head, 0);  // the normal expression
    // The head is tinted as a whole: it stays grey while even one image is grey and turns white
    // only when the count reaches 0.
    source->Tint(*head, grey > 0 ? Grey : engine::Color::White());
}

namespace {
// The constant exists for its initialiser, which registers a reset that uninstalls the expression
// source.
const bool kResetAdded = ProcessStateResets::Add(ResetLayer::Game, "PreviewExpressionSource",
                                                  [] { PreviewExpressionSource::Install(nullptr); });
}  // namespace

}  // namespace qk::main
