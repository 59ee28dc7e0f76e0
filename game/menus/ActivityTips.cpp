// The event form's reward and box tips.
#include "game/menus/ActivityTips.h"

#include <string>

#include "framework/ui/UIUtils.h"
#include "game/data/records/GoodsData.h"
#include "game/data/tables/QKGoodsInfo.h"
#include "game/event/ActivityService.h"
#include "game/progression/PlayerService.h"
#include "game/progression/PlayerSettingTypes.h"
#include "game/progression/PropService.h"
#include "game/ui/FormParts.h"
#include "game/ui/LanguageChange.h"
#include "game/ui/MsgDialogData.h"
#include "game/ui/UIManager.h"
#include "game/wardrobe/SkinService.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Button.h"

namespace qk::main {
namespace {
// Runs the two small tips of the event form. RewardTipItem shows one event reward, a snake skin,
// the food or the map, and lets the player put it to use; BoxRewardTipItem lists the goods inside
// a box. The first keeps no progress of its own: ChangeStatus works out the button from the event,
// player and skin services each time the tip is shown or used. The owner places, shows and hides
// both through the same small calls.
constexpr const char* RewardTipOwner = "RewardTipItem";
constexpr const char* BoxTipOwner = "BoxRewardTipItem";
constexpr int UseText = 3109;
constexpr int InUseText = 5067;
// The boxes that must be opened for the food and the map. A snake skin uses its own index as its
// box number.
constexpr int FoodBox = 3;
constexpr int MapBox = 4;
constexpr float TipSeconds = 2.0f;

void Place(engine::Transform* tf, const engine::Vector3& position) {
    if (tf) tf->SetPosition(position);
}

void ShowCell(engine::Transform* tf, bool shown) {
    if (tf) tf->gameObject().SetActive(shown);
}
}  // namespace

// ---- RewardTipItem.

RewardTipItem::RewardTipItem(engine::Transform& tf, int id) : ItemRender(tf), rewardId(id) {
    textTip = FormParts::Find<LanguageChange>(tf, RewardTipOwner, "Btn_Use/Text_Tip");
    useBtn = FormParts::Find<engine::Button>(tf, RewardTipOwner, "Btn_Use");
    FormParts::OnClick(tf, RewardTipOwner, "Btn_Use", [this] { OnBtnUseClick(); });
    // Looks for as many snake figures as there are event skins. Figures that are not found are
    // left out, so a tip without any has an empty list.
    for (int i = 1; i <= static_cast<int>(SnakeSkins.size()); ++i) {
        if (engine::GameObject* snake = ChildPath::Find<engine::GameObject>(tf, "SnakeNode_" + std::to_string(i)))
            mSnakes.emplace_back(snake);
    }
}

// The index counts from 1: with 2, mSnakes[1] is shown and the other figures are hidden. It must
// be stored before ChangeStatus, which finds the skin through it.
void RewardTipItem::Show(int index) {
    ShowCell(transform(), true);
    mSnakeIndex = index;
    for (std::size_t k = 0; k < mSnakes.size(); ++k) FormParts::SetShown(mSnakes[k], static_cast<int>(k) + 1 == index);
    ChangeStatus();
}

void RewardTipItem::Hide() { ShowCell(transform(), false); }

void RewardTipItem::SetPos(const engine::Vector3& position) { Place(transform(), position); }

// Gives 0 for the food and map tips and for an index outside the skin list, and callers read 0 as
// "no skin". On the snake tip, index 2 gives SnakeSkins[1].
int RewardTipItem::SkinOfTip() const {
    if (rewardId != SnakeReward || mSnakeIndex < 1 || mSnakeIndex > static_cast<int>(SnakeSkins.size())) return 0;
    return SnakeSkins[static_cast<std::size_t>(mSnakeIndex - 1)];
}

// Sets two separate conditions: allowClick means the reward's box is opened, allowUse that the
// reward is not in use yet and, for a skin, that the player has it. Both start as false, so a
// reward id that matches no case leaves the button dead.
void RewardTipItem::ChangeStatus() {
    const ActivityTemplateData& progress = ActivityService::Instance().ActivityTemplateData();
    const GMUserData& player = PlayerService::Instance().userData;
    SkinService& skins = SkinService::Instance();
    const int skin = SkinOfTip();
    const bool worn = skin > 0 && skins.SnakeSkinData().mSkinId == skin;
    allowClick = false;
    allowUse = false;
    if (skin > 0) {
        allowClick = progress.IsBoxOpened(mSnakeIndex);
        allowUse = skins.HasSkinById(skin) && !worn;
    } else if (rewardId == FoodReward) {
        allowClick = progress.IsBoxOpened(FoodBox);
        allowUse = player.mFoodType != static_cast<int>(FoodType::Christmas);
    } else if (rewardId == MapReward) {
        allowClick = progress.IsBoxOpened(MapBox);
        allowUse = player.mMapID != EventMap;
    }
    if (LanguageChange* text = textTip.Get()) text->RefreshLanguageWithId(worn ? InUseText : UseText);
    // For example, an opened food box with the Christmas food already chosen gives allowClick true
    // and allowUse false, and the button cannot be pressed.
    if (engine::Button* button = useBtn.Get()) button->SetInteractable(allowClick && allowUse);
}

void RewardTipItem::OnBtnUseClick() {
    // Relies on the flag from the last ChangeStatus, so the tip must have been shown before a
    // press can count.
    if (!allowClick) return;
    FormParts::PlaySound(FormParts::PressSound);
    PlayerService& player = PlayerService::Instance();
    SkinService& skins = SkinService::Instance();
    const int skin = SkinOfTip();
    if (skin > 0 && skins.SnakeSkinData().mSkinId != skin) {
        // UseSkin takes no argument, so the skin has to be named in mShowSkinId first.
        skins.mShowSkinId = skin;
        skins.UseSkin();
    } else if (rewardId == FoodReward && player.userData.mFoodType != static_cast<int>(FoodType::Christmas)) {
        player.SetFoodType(FoodType::Christmas);
    } else if (rewardId == MapReward && player.userData.mMapID != EventMap) {
        player.SetMapID(EventMap);
    } else {
        // Reached when the reward is already the one in use, since each branch above also asks for
        // a difference.
        UIManager::ShowTip(MsgDialogData(0, "使用中", TipSeconds));
    }
    // The choice just made changes what is in use, so the text and the button are worked out
    // again.
    ChangeStatus();
}

// ---- BoxRewardTipItem.

BoxRewardTipItem::BoxRewardTipItem(engine::Transform& tf) : ItemRender(tf) {
    for (int i = 0; i < Slots; ++i) {
        // Slot 0 looks under "Reward1/BtnLayout/", as the nodes are numbered from 1.
        const std::string slot = "Reward" + std::to_string(i + 1) + "/BtnLayout/";
        rewardIcon[static_cast<std::size_t>(i)] = FormParts::Find<engine::Image>(tf, BoxTipOwner, slot + "Image_Icon");
        rewardNum[static_cast<std::size_t>(i)] = FormParts::Find<engine::Text>(tf, BoxTipOwner, slot + "Text_Num");
    }
}

void BoxRewardTipItem::SetData(const std::any& data) {
    ItemRender::SetData(data);
    // Only a std::string is read as a reward list; with any other type the slots stay as they are.
    const auto* text = std::any_cast<std::string>(&data);
    if (!text) return;
    const std::vector<GoodsData> goods = PropService::Instance().GetRewards(*text);
    // Goods beyond the number of slots are not shown, and a shorter list writes only its own
    // slots.
    for (std::size_t i = 0; i < goods.size() && i < static_cast<std::size_t>(Slots); ++i) {
        // Goods without a table row keep the slot's present icon but still get their count, such
        // as "x5" for five.
        if (const QKGoodsInfo* info = goods[i].GoodsInfo()) UIUtils::ReplaceImageInAtlas(rewardIcon[i].Get(), info->Icon(), false);
        if (engine::Text* count = rewardNum[i].Get()) count->SetText("x" + std::to_string(goods[i].nums));
    }
}

void BoxRewardTipItem::Show() { ShowCell(transform(), true); }

void BoxRewardTipItem::Hide() { ShowCell(transform(), false); }

void BoxRewardTipItem::SetPos(const engine::Vector3& position) { Place(transform(), position); }

}  // namespace qk::main
