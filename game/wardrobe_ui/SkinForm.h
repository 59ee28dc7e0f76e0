// The wardrobe's skin page (page 2): every skin as a cell, the previewed skin first, and for the skin
// shown the actions its state allows: use it, buy it with coins, earn a piece or a 12-hour trial with a
// video, the sign-in requirement, and the running trial's countdown.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "game/ui/FormOwned.h"
#include "game/ui/RewardAdOffer.h"
#include "game/wardrobe/NewShowSnakeSkinData.h"
#include "game/wardrobe_ui/WardrobePage.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/timer/TimerHandle.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace qk {
class ScrollList;
}

namespace qk::main {

class LanguageChange;
class SkinItemForm;
struct SkinActionArea;

// A component of the wardrobe's template on the page's node. Main thread only. Children of the node:
// "Scroll View" (the list), "BtnLayout" with "UseBtn", "GoldBuyBtn" (and "BtnLayout/Text_Number"),
// "AdBtn" (and "BtnLayout/Text_Number"), "AdTryBtn"; "SignInTip" with "TipText"; "Text_TryUseTip".
// A video press settles once: the skin is the one shown when it was pressed, and an answer after the
// wardrobe closed is dropped.
class SkinForm : public engine::Behaviour<SkinForm, WardrobePage> {
public:
    static constexpr int Page = 2;
    static constexpr int Coins = 11001;
    static constexpr const char* PiecePlacement = "sp17";
    static constexpr const char* TrialPlacement = "sp18";

    SkinForm();
    SkinForm(const SkinForm& other);
    ~SkinForm() override;

    // Page 2: binds once, previews the worn skin, asks the showcase to wear it, and draws the list and the
    // action area. Any other page: hidden, the countdown stopped.
    void ShowForm(int page);
    // The list order, the action area and the cells anew, keeping the skin shown.
    void RefreshData();
    void ResetSkinScrollPos();
    // The previewed skin changed.
    void SelectSkin();
    // The worn skin changed.
    void UseSkin();
    // The wardrobe closes: the buttons, the tip and every cell hidden, the countdown stopped.
    void CloseForm();

    void RefreshList();
    void RefreshItemData();
    // The action area of m_CurrSkinId.
    void RefreshSnakeShow();
    // The countdown's second: the tip's time, or the page anew once the trial is over.
    void RefreshTime();
    void InitItem(int index, engine::Transform& child);

    void OnBtnUseClick();
    void OnBtnGoldClick();
    void OnAdBtnClick();
    void OnUseTryBtnClick();

    int CurrSkinId() const { return m_CurrSkinId; }
    const std::vector<int>& SkinList() const { return mSkinList; }
    bool CountdownRunning() const;
    const RewardAdOffer& Offer() const { return m_Offer; }
    // The cell object showing list index `index`, or null when none shows it.
    const SkinItemForm* CellShowing(int index) const;

private:
    void Init();
    void ApplyArea(const SkinActionArea& area);
    void CancelTimer();
    // The video of that placement for the skin shown now; `trial` asks for the trial too.
    void ShowPieceVideo(const char* placement, bool trial);
    template <class F>
    void ForEachCell(F&& f);

    engine::Ref<ScrollList> mScrollList;
    engine::Ref<engine::Button> mUseBtn;
    engine::Ref<engine::Button> mGoldBuyBtn;
    engine::Ref<engine::Button> mAdBtn;
    engine::Ref<engine::Button> mUseTryBtn;
    engine::Ref<engine::Text> mGoldText;
    engine::Ref<engine::Text> mAdText;
    engine::Ref<engine::GameObject> mSignInTip;
    engine::Ref<LanguageChange> mTipLanguage;
    engine::Ref<LanguageChange> mTryUseTip;
    std::vector<int> mSkinList;
    FormOwned<std::map<engine::ObjectId, std::unique_ptr<SkinItemForm>>> mItemDic;  // by cell object
    std::optional<NewShowSnakeSkinData> mCurrSkinData;
    int m_CurrSkinId = 0;
    bool mInit = false;
    timer::TimerHandle mTimer;
    RewardAdOffer m_Offer;
};

}  // namespace qk::main
