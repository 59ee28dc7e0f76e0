// The daily sign-in (form 135): a strip of seven sign-ins with coins on most and, where the table says
// so, a skin on the seventh; coins twice over for a video. A queued home pop-up.
#pragma once

#include <array>

#include "game/ui/Curvy_Sin.h"
#include "game/ui/ItemRender.h"
#include "game/ui/CellList.h"
#include "game/ui/RewardAdOffer.h"
#include "game/ui/UGuiForm.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace qk::main {

class QKSignInInfo;
class UISnakeEntity;

// One day of the strip.
class SignInItem : public ItemRender {
public:
    explicit SignInItem(engine::Transform& tf);
    // state = the cell's sign-in number minus today's: 0 marks today, below 0 a sign-in taken.
    void SetState(int state);

    engine::Ref<engine::Image> RewardIcon;
    engine::Ref<engine::Text> RewardText;
    engine::Ref<engine::GameObject> SelectMark;
    engine::Ref<engine::GameObject> Mask;
};

// Main thread only. The cycle counts sign-ins, not days: at most one a calendar day (UTC+8), never reset.
// One press settles an opening: while the video plays both buttons are inert, and a video that answers
// after the form closed, or on a day already signed (another path signed meanwhile), grants nothing.
class SignInForm : public engine::Behaviour<SignInForm, UGuiForm> {
public:
    static constexpr int Days = 7;
    static constexpr const char* AdPlacement = "sp11";

    // What the strip shows for the player's sign-in count and whether the last one was today.
    struct Strip {
        int Target = 0;                 // today's sign-in number
        std::array<int, Days> Numbers{};  // the cells' sign-in numbers
        std::array<int, Days> Rows{};     // the table row of each cell (row n, or week one's row); 0 none
        bool SkinDay = false;           // the seventh cell gives its own row's skin
    };
    static Strip StripOf(int signInDay, bool signedToday);

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    // Closes the floating ad on that channel, then the next queued pop-up shows.
    void OnClose(bool isShutdown, const std::any& userData) override;

    // Today's sign-in: the skin granted and worn on a skin day, else the coins with the home screen's coin
    // flight; recorded, then the form closes.
    void SignIn();
    // The video for twice today's coins (not on a skin day).
    void AdSignIn();
    // Closes the form after today's sign-in was recorded.
    void OnSignInSucceed();
    void OnClickClose();
    // Closes, then tells the showcase snake to dress in the previewed skin again (6006 "SelectSkin").
    void Close(bool ignoreFade) override;

    int Target() const { return m_Strip.Target; }
    const CellList<SignInItem>& Items() const { return ItemList; }
    RewardAdOffer::State State() const { return m_Offer.GetState(); }

private:
    const QKSignInInfo* TargetInfo() const;
    // Records today's sign-in; false (logged) when today was signed already.
    static bool Record();
    void GrantCoins(int coins);

    CellList<SignInItem> ItemList;
    engine::Ref<UISnakeEntity> mUISnakeEntity;
    engine::Ref<engine::GameObject> LastDayText;
    engine::Ref<engine::GameObject> SkinDayText;
    engine::Ref<engine::GameObject> SignInButton;
    engine::Ref<engine::GameObject> AdButton;
    engine::Ref<engine::GameObject> CheckedMark;
    Strip m_Strip;
    Curvy_Sin mCurvy_Sin{0.8f, -0.5f, 0.5f};
    RewardAdOffer m_Offer;
};

}  // namespace qk::main
