// One cell of the challenge list: what a chain's entry shows (stars, name, progress, reward, claim
// state) and the cell's slide in from the right and out again.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/data/records/GoodsData.h"
#include "game/progression/ChallengeManager.h"
#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/scene/ReferenceFieldList.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
class Transform;
}  // namespace engine

namespace qk::main {

class LanguageChange;

// On the list-cell template; every part may be absent. Main thread only.
class ChallengeItem : public engine::Behaviour<ChallengeItem> {
public:
    static constexpr float SlideDistance = 2000.0f;  // local units "Bg" waits to the right
    static constexpr float SlideSeconds = 0.5f;
    static constexpr float SlideStepSeconds = 0.05f;  // delay per list index
    static constexpr const char* LitStar = "ui_Achievement_icon_2";
    static constexpr const char* DarkStar = "ui_Achievement_icon_3";

    enum class State { Claimable = 0, OnGoing = 1, Claimed = 2 };

    // What a cell shows for an entry, from its row and statistic at the time of the call.
    struct View {
        int Stars = 0;         // stars shown: the chain's levels
        int LitStars = 0;      // of them lit: the entry's level
        int NameTextId = 0;    // the row's name text (0 without the row)
        std::string Target;    // the name's parameter: the target, in minutes or hours for time statistics
        std::string ProgressText;
        float Progress = 0.0f;           // the bar: value / target, 0 when the target is not positive
        std::optional<GoodsData> Reward; // none (the reward hidden) without the row or its goods
        std::string RewardIcon;          // the goods row's icon, "Atlas/sprite"
        State CellState = State::OnGoing;
    };
    static View Describe(const ChallengeItemData& entry);

    // Fills the cell; a tap on the claim button (only offered while claimable) calls onClaim.
    void Show(const View& view, std::function<void()> onClaim);
    // Slides "Bg" in after index x 0.05 s, once until the next SetClose.
    void PlayEnter(int index);
    // Slides "Bg" out to the right after index x 0.05 s.
    void PlayClose(int index);
    // Puts "Bg" out to the right at once; the next PlayEnter slides it in again.
    void SetClose();

    State ShownState() const { return m_State; }
    void ReadFields(engine::TemplateFields& fields);

protected:
    // The first time: records where "Bg" sits and moves it out to the right.
    void OnEnable() override;

private:
    void Slide(int index, float toX);

    engine::Ref<LanguageChange> ItemName;
    std::vector<engine::Ref<engine::Image>> Stars;
    engine::Ref<engine::Slider> ProgressBar;
    engine::Ref<engine::Text> ProgressText;
    engine::Ref<engine::Image> RewardIcon;
    engine::Ref<engine::Text> RewardNum;
    engine::Ref<engine::Button> Btn;
    engine::Ref<engine::GameObject> Btn_OnGoing;
    engine::Ref<engine::GameObject> Btn_Finish;
    engine::Ref<engine::Transform> mBg;
    engine::Vector3 mPosition;
    bool mPlaced = false;
    bool mPlayed = false;
    State m_State = State::OnGoing;

public:
    static constexpr engine::ReferenceFieldList ReferenceFields{
        engine::ReferenceField{"ItemName", &ChallengeItem::ItemName},
        engine::ReferenceField{"Stars", &ChallengeItem::Stars},
        engine::ReferenceField{"ProgressBar", &ChallengeItem::ProgressBar},
        engine::ReferenceField{"ProgressText", &ChallengeItem::ProgressText},
        engine::ReferenceField{"RewardIcon", &ChallengeItem::RewardIcon},
        engine::ReferenceField{"RewardNum", &ChallengeItem::RewardNum},
        engine::ReferenceField{"Btn", &ChallengeItem::Btn},
        engine::ReferenceField{"Btn_OnGoing", &ChallengeItem::Btn_OnGoing},
        engine::ReferenceField{"Btn_Finish", &ChallengeItem::Btn_Finish}};
};

}  // namespace qk::main
