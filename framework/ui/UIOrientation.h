// Orientation layouts: one template carries a portrait and a landscape arrangement of its controls
// (hidden "PORTRAIT" and "LANDSCAPE" trees mirroring the content's paths) and left- and right-handed
// places for some of them; the component copies the arrangement that fits the screen onto the content.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class RectTransform;
class TemplateFields;
}  // namespace engine

namespace qk {

enum class Orientation { LANDSCAPE = 1, PORTRAIT = 2 };
enum class LeftRightHand { Left = 1, Right = 2 };

// Main thread only. The screen is engine::Screen::Current(); without one the screen counts as portrait.
// Layout nodes are targets only: applying a layout never changes them.
class UIOrientation : public engine::Behaviour<UIOrientation> {
public:
    static constexpr std::string_view PORTRAIT = "PORTRAIT";
    static constexpr std::string_view LANDSCAPE = "LANDSCAPE";
    static constexpr std::string_view LEFT = "LEFT";
    static constexpr std::string_view RIGHT = "RIGHT";

    // Path ("Panel/Button", relative to a layout tree's root or to this object) to its rectangle, in
    // the order the nodes were found; the first node of a path wins.
    using PathMap = std::vector<std::pair<std::string, engine::Ref<engine::RectTransform>>>;

    // Both copy the layout's world position, local scale, world rotation and size onto the content
    // nodes of the same paths, then call the call-break action.
    void DoLandscape();
    void DoPortrait();
    // The same one frame later (after the next trigger pass), so that a layout changed this frame settles.
    void OnLandscape();
    void OnPortrait();
    // Records the screen's orientation without applying it.
    void CheckOrientation();
    Orientation GetOrientation() const { return mOrientation; }

    void CheckLeftRight();
    // Moves the handed controls to the world positions of the "LEFT/..." ("RIGHT/...") nodes of the
    // current arrangement's layout tree; the arrangement is not applied again.
    void DoLeft();
    void DoRight();
    LeftRightHand GetLeftRightHand() const { return mLeftRightHand; }

    void SetCallBreak(std::function<void()> action) { mCallbreak = std::move(action); }
    void DoCallBreak();

    const PathMap& PortraitNodes() const { return mPortraitDic; }
    const PathMap& LandscapeNodes() const { return mLandscapeDic; }
    const PathMap& ContentNodes() const { return mContentsDic; }

    // No fields: the layout trees are found by name.
    void ReadFields(engine::TemplateFields&) {}

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    static bool ScreenIsWide();
    void BuildMaps();
    void Apply(const PathMap& layout);
    void MoveHanded(std::string_view hand);
    engine::Sequence AfterNextStep(bool landscape);

    PathMap mPortraitDic;
    PathMap mLandscapeDic;
    PathMap mContentsDic;
    Orientation mOrientation = Orientation::PORTRAIT;
    LeftRightHand mLeftRightHand = LeftRightHand::Right;
    std::function<void()> mCallbreak;
};

}  // namespace qk
