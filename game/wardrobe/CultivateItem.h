// One power-up upgrade row, shared by the wardrobe's upgrade page and the battle results screen: the
// level and its pips, the hint with the power-up's duration, and the coin or video upgrade.
#pragma once

#include <cstdint>

#include "game/ui/ItemRender.h"
#include "game/ui/RewardAdOffer.h"
#include "runtime/engine/core/Signal.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Component;
class ParticleEffect;
class Text;
class Transform;
}  // namespace engine

namespace qk::main {

// Main thread only; owned by its host form, on the host's template child. Children of the row:
// "Icon" (button, hint toggle) with "HintMark" (image: the lit pip colour) and "HintNode/Hint" (text;
// its parent is the bubble), "SliderText", "GoldBuyBtn" with "BtnLayout/Text_Number", "AdBtn",
// "MaxTip", "UpGradeMark", "Progress" (ten pips, pip i child i), and an optional particle effect on or
// under "Icon". The level is read from the player service's buff record at every refresh and every press;
// an upgrade redraws the row at once (the host also refreshes its rows on the coin notice 6003). The host
// owns the row, opens its video offer when it shows and closes it when it hides.
class CultivateItem : public ItemRender {
public:
    static constexpr int MaxLevel = 10;
    static constexpr int CoinGoods = 11001;
    static constexpr const char* AdPlacement = "sp16";

    // `id` 5 stands for power-up 6; any other id is the power-up itself. Activates the row. `host` is
    // the form component that owns the row: a video answer after it went changes nothing.
    CultivateItem(engine::Transform& tf, int id, engine::Component& host);
    ~CultivateItem() override;

    int PropId() const { return mId; }
    int LitCount() const { return m_LitCount; }
    bool AdPending() const { return m_AdOffer.GetState() == RewardAdOffer::State::AdPending; }
    const RewardAdOffer& Offer() const { return m_AdOffer; }

    // The host showed: the video offer takes presses (an answer still pending from this showing stays
    // valid). The host hid: a pending answer is dropped.
    void OpenOffer();
    void CloseOffer();

    // Level text, the action buttons and marks, the pips (never uncoloured) and, when pips were lit,
    // the hint text.
    void RefreshData();
    void ShowHint(bool show);
    void RefreshHint();
    void OnClickHint();
    // Spends the coins of the step after the current level and raises it, or opens the shop when coins
    // are short; one purchase per frame.
    void OnBtnGoldClick();
    // A video raises the level (and the row refreshes) on a completed video only, then the next video
    // may be asked for; presses while one is pending are ignored, and an answer after the host hid or
    // went changes nothing.
    void OnBtnAdClick();
    void PlayLvUpEffect();

private:
    int Level() const;
    void Subscribe(const engine::Ref<engine::Button>& button, engine::SubscriptionToken& token, void (CultivateItem::*handler)());

    int mId = 0;
    std::int64_t m_CoinPressFrame = -1;  // the engine frame of the last coin upgrade
    int m_LitCount = 0;
    RewardAdOffer m_AdOffer;
    engine::Ref<engine::Component> m_Host;
    engine::Ref<engine::Image> mHint_Icon;
    engine::Ref<engine::Text> HintText;
    engine::Ref<engine::GameObject> mHintNode;
    engine::Ref<engine::Text> mText_Level;
    engine::Ref<engine::Button> mButton_Upgrade;
    engine::Ref<engine::Text> mText_GoldNum;
    engine::Ref<engine::Button> mButton_Ad;
    engine::Ref<engine::Button> mButton_Icon;
    engine::Ref<engine::GameObject> MaxMark;
    engine::Ref<engine::GameObject> UpMark;
    engine::Ref<engine::Transform> mProgress;
    engine::Ref<engine::ParticleEffect> mParticle;
    engine::SubscriptionToken m_IconToken = 0;
    engine::SubscriptionToken m_GoldToken = 0;
    engine::SubscriptionToken m_AdToken = 0;
};

}  // namespace qk::main
