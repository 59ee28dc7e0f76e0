// The layout parts both home screens (the normal and the event-period one) work with.
#pragma once

#include "runtime/engine/scene/Ref.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace qk::main {

// Checked references: a part the layout lacks is logged once and reads as none.
struct HomeScreenNodes {
    engine::Ref<engine::RectTransform> Contain;

    engine::Ref<engine::Text> Text_Level;
    engine::Ref<engine::Text> Text_Name;
    engine::Ref<engine::Text> Text_Code;
    engine::Ref<engine::Transform> Button_Player;
    engine::Ref<engine::Image> Image_Icon;

    engine::Ref<engine::Transform> GoldIcon;  // where coin flights land
    engine::Ref<engine::Text> Text_Gold;

    engine::Ref<engine::Transform> TaskBtn;
    engine::Ref<engine::Transform> RankingBtn;
    engine::Ref<engine::Transform> ChallengeBtn;
    engine::Ref<engine::Transform> TurntableBtn;

    engine::Ref<engine::GameObject> OnlineBtn;
    engine::Ref<engine::GameObject> Image_Lock;
    engine::Ref<engine::GameObject> Image_Open;
    engine::Ref<engine::Text> Text_Time;
    engine::Ref<engine::GameObject> Text_Language;

    engine::Ref<engine::RectTransform> Coin;
};

}  // namespace qk::main
