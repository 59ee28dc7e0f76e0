// The home screen's layout paths.
#include "game/menus/HomeFormNodes.h"

#include <string>

#include "game/ui/FormParts.h"
#include "runtime/engine/animation/Animator.h"
#include "runtime/engine/ui/Canvas.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Slider.h"

namespace qk::main {
namespace {

// Resolves the home screen's layout paths into one struct of references. Part is a short name for
// FormParts::Find, and HomeFormNodes::Find calls it with the same root and owner for each path.
// Fields inherited from HomeScreenNodes are filled next to the struct's own, which lets
// HomeScreenBase reach them through ScreenNodes.
template <class T>
engine::Ref<T> Part(const engine::Transform& root, const char* owner, const std::string& path) {
    return FormParts::Find<T>(root, owner, path);
}

}  // namespace

HomeFormNodes HomeFormNodes::Find(const engine::Transform& root, const char* owner) {
    HomeFormNodes n;
    n.Animator = root.gameObject().GetComponent<engine::Animator>();
    // The animator sits on the root itself and has no path for Part, so its absence is reported by
    // hand; the search carries on and the other fields are still filled.
    if (!n.Animator.IsValid()) FormParts::ReportMissing(owner, "(an animator on the form)");
    n.BgImage = Part<engine::Image>(root, owner, "BgImage");
    n.BgCanvas = Part<engine::Canvas>(root, owner, "BgImage");
    n.Contain = Part<engine::RectTransform>(root, owner, "Contain");
    n.ContainMask = Part<engine::Image>(root, owner, "Contain");
    const std::string player = "Contain/PlayerNode/";
    n.ExpSlider = Part<engine::Slider>(root, owner, player + "ExpSlider");
    n.Text_Level = Part<engine::Text>(root, owner, player + "Text_Level");
    n.Text_Name = Part<engine::Text>(root, owner, player + "Text_Name");
    n.Text_Code = Part<engine::Text>(root, owner, player + "Text_Code");
    n.Button_Player = Part<engine::Transform>(root, owner, player + "Button_Player");
    n.Image_Icon = Part<engine::Image>(root, owner, player + "Button_Player/Image_Icon");
    n.GoldIcon = Part<engine::Transform>(root, owner, "Contain/GoldNode/Icon");
    n.Text_Gold = Part<engine::Text>(root, owner, "Contain/GoldNode/Text_Gold");
    n.FirstChargeBtn = Part<engine::GameObject>(root, owner, "Contain/FirstChargeBtn");
    const std::string middle = "Contain/MideleNode/LastGameBtn";
    n.LastGameImage = Part<engine::Image>(root, owner, middle);
    n.ActivityNode = Part<engine::GameObject>(root, owner, middle + "/ActivityNode");
    // The order has to follow the modes, since an entry's index is its mode minus 1: mode 3 is
    // index 2, TimeNode. The loop is bounded by ModeNodes, so this list must hold at least as many
    // names as that array has places.
    const char* const badges[] = {"EndlessNode", "SurNode", "TimeNode", "TeamNode", "SpeedNode"};
    for (std::size_t i = 0; i < n.ModeNodes.size(); ++i)
        n.ModeNodes[i] = Part<engine::GameObject>(root, owner, middle + "/" + badges[i]);
    // TaskBtn, RankingBtn, ChallengeBtn and TurntableBtn are held as transforms because GetPos
    // reads their world positions.
    n.TaskBtn = Part<engine::Transform>(root, owner, "Contain/LeftBtnNode/TaskBtn");
    n.RankingBtn = Part<engine::Transform>(root, owner, "Contain/LeftBtnNode/RankingBtn");
    n.ChallengeBtn = Part<engine::Transform>(root, owner, "Contain/LeftBtnNode/ChallengeBtn");
    n.SettingBtn = Part<engine::GameObject>(root, owner, "Contain/LeftBtnNode/SettingBtn");
    const std::string right = "Contain/RightBtnNode/";
    n.TurntableBtn = Part<engine::Transform>(root, owner, right + "TurntableBtn");
    n.OnlineBtn = Part<engine::GameObject>(root, owner, right + "OnlineBtn");
    // ShowOnLineTask shows Image_Lock with Text_Time while a step counts down, and Image_Open with
    // Text_Language once it looks claimable.
    n.Image_Lock = Part<engine::GameObject>(root, owner, right + "OnlineBtn/Image_Lock");
    n.Image_Open = Part<engine::GameObject>(root, owner, right + "OnlineBtn/Image_Open");
    n.Text_Time = Part<engine::Text>(root, owner, right + "OnlineBtn/Text_Time");
    n.Text_Language = Part<engine::GameObject>(root, owner, right + "OnlineBtn/Text_Language");
    n.ActivityBtn = Part<engine::GameObject>(root, owner, right + "ActivityBtn");
    n.DownLoadBtn = Part<engine::GameObject>(root, owner, right + "DownLoadBtn");
    n.SignInBtn = Part<engine::GameObject>(root, owner, "Contain/SignInBtn");
    n.Coin = Part<engine::RectTransform>(root, owner, "Contain/Coin");
    return n;
}

}  // namespace qk::main
