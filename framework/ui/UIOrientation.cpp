// Orientation layouts: the path maps of the layout trees and the content, the arrangements and the
// handed placements.
#include "framework/ui/UIOrientation.h"

#include <algorithm>

#include "runtime/engine/device/Screen.h"
#include "runtime/engine/ui/RectTransform.h"

namespace qk {
namespace {

using PathMap = UIOrientation::PathMap;

// Moves content below this object to placements recorded in two layout trees, one for each screen
// orientation. BuildMaps keys the rects of each tree by their path below the tree's root, then
// finds content at the same paths under the object itself. A switch sets mOrientation, copies the
// placements from the matching map and ends with the callback. The left and right placements use
// mOrientation to choose their map, so they belong after a switch or check. Until the maps are
// built, nothing moves.
engine::RectTransform* Lookup(const PathMap& map, std::string_view path) {
    const auto it = std::find_if(map.begin(), map.end(), [&](const auto& entry) { return entry.first == path; });
    return it == map.end() ? nullptr : it->second.Get();
}

bool IsLayoutRoot(std::string_view name) {
    return name == UIOrientation::PORTRAIT || name == UIOrientation::LANDSCAPE;
}

// Depth-first, children in order; a nested layout root restarts the paths below it.
void Collect(const engine::Transform& node, const std::string& path, PathMap& map) {
    for (int i = 0; i < node.ChildCount(); ++i) {
        const engine::Transform& child = node.GetChild(i);
        const std::string& name = child.gameObject().Name();
        if (IsLayoutRoot(name)) {
            Collect(child, {}, map);
            continue;
        }
        std::string childPath = path.empty() ? name : path + "/" + name;
        // The first node with a given path wins. A child without a rect is not recorded, yet its
        // own children are still visited below.
        if (!Lookup(map, childPath))
            if (auto* rect = child.gameObject().GetComponent<engine::RectTransform>())
                map.emplace_back(childPath, rect);
        Collect(child, childPath, map);
    }
}

}  // namespace

bool UIOrientation::ScreenIsWide() {
    const engine::Screen* screen = engine::Screen::Current();
    // A square screen, or none at all, counts as portrait.
    return screen && screen->Width() > screen->Height();
}

void UIOrientation::Awake() { BuildMaps(); }

// Updates only the stored orientation; the placing itself is done in OnEnable.
void UIOrientation::Start() { CheckOrientation(); }

// Runs at each enabling, so a screen that turned while the object was disabled is caught up with.
void UIOrientation::OnEnable() {
    if (ScreenIsWide())
        DoLandscape();
    else
        DoPortrait();
}

void UIOrientation::BuildMaps() {
    mPortraitDic.clear();
    mLandscapeDic.clear();
    mContentsDic.clear();
    if (const engine::Transform* portrait = transform().Find(PORTRAIT)) Collect(*portrait, {}, mPortraitDic);
    if (const engine::Transform* landscape = transform().Find(LANDSCAPE)) Collect(*landscape, {}, mLandscapeDic);
    for (const PathMap* layout : {&mPortraitDic, &mLandscapeDic})
        for (const auto& [path, node] : *layout) {
            // A path present in both trees needs only one content entry.
            if (Lookup(mContentsDic, path)) continue;
            const engine::Transform* content = transform().Find(path);
            if (auto* rect = content ? content->gameObject().GetComponent<engine::RectTransform>() : nullptr)
                mContentsDic.emplace_back(path, rect);
        }
}

void UIOrientation::Apply(const PathMap& layout) {
    for (const auto& [path, node] : layout) {
        engine::RectTransform* target = node.Get();
        engine::RectTransform* content = Lookup(mContentsDic, path);
        // A layout node may have no content of the same path, and either rect may be gone by now;
        // such pairs are skipped.
        if (!target || !content) continue;
        // Positions are set in world space, and moving a parent carries its children along. The
        // maps list parents before their children, so a child is placed after its parent has
        // settled; another order would shift it again.
        content->transform().SetPosition(target->transform().Position());
        content->transform().SetLocalScale(target->transform().LocalScale());
        content->transform().SetRotation(target->transform().Rotation());
        content->SetSizeDelta(target->SizeDelta());
    }
}

void UIOrientation::DoLandscape() {
    mOrientation = Orientation::LANDSCAPE;
    Apply(mLandscapeDic);
    // Comes last, so the callback sees the new orientation and the finished placements.
    DoCallBreak();
}

void UIOrientation::DoPortrait() {
    mOrientation = Orientation::PORTRAIT;
    Apply(mPortraitDic);
    DoCallBreak();
}

engine::Sequence UIOrientation::AfterNextStep(bool landscape) {
    // The wanted orientation was fixed by the caller and is not read from the screen again after
    // the wait.
    co_await engine::NextFrame();
    if (landscape)
        DoLandscape();
    else
        DoPortrait();
}

void UIOrientation::OnLandscape() { StartSequence(AfterNextStep(true)); }

void UIOrientation::OnPortrait() { StartSequence(AfterNextStep(false)); }

void UIOrientation::CheckOrientation() {
    mOrientation = ScreenIsWide() ? Orientation::LANDSCAPE : Orientation::PORTRAIT;
}

void UIOrientation::CheckLeftRight() {
    // Applies the stored hand again, for use after an orientation switch has put the content in
    // its general places.
    if (mLeftRightHand == LeftRightHand::Left)
        DoLeft();
    else
        DoRight();
}

void UIOrientation::DoLeft() {
    mLeftRightHand = LeftRightHand::Left;
    MoveHanded(LEFT);
}

void UIOrientation::DoRight() {
    mLeftRightHand = LeftRightHand::Right;
    MoveHanded(RIGHT);
}

// Only paths below a "LEFT" or "RIGHT" node count: the hand's name and its "/" are taken off to get the
// content's path, so a node merely named like "LEFTPanel" is not mistaken for a handed place.
void UIOrientation::MoveHanded(std::string_view hand) {
    const PathMap& layout = mOrientation == Orientation::LANDSCAPE ? mLandscapeDic : mPortraitDic;
    for (const auto& [path, node] : layout) {
        const std::string_view full = path;
        // For the hand "LEFT", the path "LEFT/Btn" has 8 characters, more than 5, and a "/" at
        // index 4, so the content path is "Btn". The length test comes first and keeps the index
        // within the string.
        if (full.size() <= hand.size() + 1 || !full.starts_with(hand) || full[hand.size()] != '/') continue;
        engine::RectTransform* target = node.Get();
        engine::RectTransform* content = Lookup(mContentsDic, full.substr(hand.size() + 1));
        // Only the position changes; size, scale and rotation stay as Apply left them.
        if (target && content) content->transform().SetPosition(target->transform().Position());
    }
}

void UIOrientation::DoCallBreak() {
    if (mCallbreak) mCallbreak();
}

}  // namespace qk
