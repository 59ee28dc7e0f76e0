// The sign-in strip, its two buttons and the grant of one sign-in a day.
#include "game/menus/SignInForm.h"

#include <string>

#include "framework/core/GameEntryBase.h"
#include "framework/core/QKNotification.h"
#include "framework/core/QKTimeUtils.h"
#include "game/data/ConstantNotification.h"
#include "game/data/GameTables.h"
#include "game/data/tables/QKSignInInfo.h"
#include "game/progression/PlayerService.h"
#include "game/progression/PropService.h"
#include "game/sdk/PlatformComponent.h"
#include "game/sdk/RewardVideo.h"
#include "game/sdk/SDKManager.h"
#include "game/ui/CoinEffectData.h"
#include "game/menus/GoodsIds.h"
#include "game/ui/FormParts.h"
#include "game/ui/UIExtension.h"
#include "game/ui/UIManager.h"
#include "game/wardrobe/SkinService.h"
#include "game/wardrobe/UISnakeEntity.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/Text.h"

namespace qk::main {
namespace {

using GoodsIds::Coins;
using Notification = Constant::Notification;
// Shows a strip of seven sign-ins and grants today's one as coins, as a skin, or as doubled coins
// after a video. OnOpen turns the saved sign-in count into m_Strip through StripOf; the cells, the
// buttons and both grant paths then read today's number and table row from it. SignIn and AdSignIn
// share m_Offer, which gates their presses, and both call Record before granting, so a sign-in
// that PlayerService refuses pays nothing. Both end in OnSignInSucceed, which closes the form.
constexpr int RewardSkinSource = 4;  // the skin service's grant kind of rewards
constexpr int CoinFlights = 5;
constexpr const char* CoinFlightIcon = "Common/ui_Common_gold_7";
constexpr const char* CrossPromotionPlace = "ad13";
constexpr const char* Owner = "SignInForm";

// Ids of 0 or below skip the table, so the 0 that Strip::Rows uses for a missing row comes back as
// null.
const QKSignInInfo* Row(int id) { return id > 0 ? GameTables::Find<QKSignInInfo>(id) : nullptr; }

}  // namespace

// ---- SignInItem.

SignInItem::SignInItem(engine::Transform& tf) : ItemRender(tf) {
    RewardIcon = FormParts::Find<engine::Image>(tf, "SignInItem", "RewardIcon");
    RewardText = FormParts::Find<engine::Text>(tf, "SignInItem", "RewardText");
    SelectMark = FormParts::Find<engine::GameObject>(tf, "SignInItem", "SelectMark");
    Mask = FormParts::Find<engine::GameObject>(tf, "SignInItem", "Mask");
}

// A sign-in still to come (state above 0) gets neither mark. With today's number 10, cell 9 has
// state -1 and the mask, cell 10 has 0 and the select mark, and cell 11 has 1 and stays plain.
void SignInItem::SetState(int state) {
    FormParts::SetShown(SelectMark, state == 0);
    FormParts::SetShown(Mask, state < 0);
}

// ---- SignInForm.

SignInForm::Strip SignInForm::StripOf(int signInDay, bool signedToday) {
    Strip strip;
    // signInDay counts sign-ins already taken. With a count of 7, a player who signed today stays
    // on 7 and still sees week one; one who has not moves on to 8 and sees the second week.
    strip.Target = signedToday ? signInDay : signInDay + 1;
    // The sign-ins before the week that holds today's: sign-in 7 is still week one, 8 opens week two.
    const int base = (strip.Target - 1) - (strip.Target - 1) % Days;
    for (int i = 0; i < Days; ++i) {
        // For target 10 the base is 9 - 9 % 7 = 7, so the cells are numbered 8 to 14.
        const int n = base + i + 1;
        strip.Numbers[i] = n;
        // The sign-in's own row wins; where the table has none, week one's row at the same
        // position stands in. Number 10 without a row 10 uses row 3.
        strip.Rows[i] = Row(n) ? n : Row(i + 1) ? i + 1 : 0;
    }
    const int last = strip.Numbers[Days - 1];
    // The seventh cell counts as a skin day when it has its own row. If row 7 merely stands in for
    // sign-in 14, the skin of row 7 is not offered again and the cell shows coins.
    const QKSignInInfo* lastRow = strip.Rows[Days - 1] == last ? Row(last) : nullptr;
    strip.SkinDay = lastRow && lastRow->Skin() > 0;
    return strip;
}

void SignInForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    const engine::Transform& root = transform();
    FormParts::OnClick(root, Owner, "Contain/CloseButton", [this] { OnClickClose(); });
    if (engine::Transform* cells = FormParts::Find<engine::Transform>(root, Owner, "Contain/SignInItemNode")) {
        // Child order in the layout decides the strip position: child 0 is paired with Numbers[0]
        // and Rows[0].
        for (int i = 0; i < cells->ChildCount(); ++i) ItemList.push_back(std::make_unique<SignInItem>(cells->GetChild(i)));
    }
    if (ItemList.size() < Days) {
        engine::Log::Error("SignInForm: the template holds " + std::to_string(ItemList.size()) + " sign-in cells, not 7.");
    } else if (engine::Transform* last = ItemList[Days - 1]->transform()) {
        // The seventh cell has two day captions and may have a snake. With fewer than seven cells
        // these references stay empty, and OnOpen skips its last-cell block by the same size test.
        LastDayText = FormParts::Find<engine::GameObject>(*last, Owner, "DayText");
        SkinDayText = FormParts::Find<engine::GameObject>(*last, Owner, "SkinDayText");
        mUISnakeEntity = ChildPath::Find<UISnakeEntity>(*last, "SnakeNode");  // optional
    }
    FormParts::OnClick(root, Owner, "Contain/ButtonNode/SignInButton", [this] { SignIn(); });
    FormParts::OnClick(root, Owner, "Contain/ButtonNode/AdButton", [this] { AdSignIn(); });
    SignInButton = FormParts::Find<engine::GameObject>(root, Owner, "Contain/ButtonNode/SignInButton");
    AdButton = FormParts::Find<engine::GameObject>(root, Owner, "Contain/ButtonNode/AdButton");
    CheckedMark = FormParts::Find<engine::GameObject>(root, Owner, "Contain/CheckedMark");
    if (UISnakeEntity* preview = mUISnakeEntity.Get()) preview->Init(mCurvy_Sin);
}

// Finds today's cell by number and returns the row it uses, which may be week one's row standing
// in. Callers therefore compare Id() with Target before they treat a skin as due. Null means
// neither row exists.
const QKSignInInfo* SignInForm::TargetInfo() const {
    for (int i = 0; i < Days; ++i)
        if (m_Strip.Numbers[i] == m_Strip.Target) return Row(m_Strip.Rows[i]);
    return nullptr;
}

void SignInForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    const GMUserData& player = PlayerService::Instance().userData;
    const bool signedToday = QKTimeUtils::IsToday(QKTimeUtils::GetDateTimeM(player.mSignInTime));
    m_Strip = StripOf(player.mSignInDay, signedToday);
    for (std::size_t i = 0; i < ItemList.size() && i < static_cast<std::size_t>(Days); ++i) {
        SignInItem& cell = *ItemList[i];
        cell.SetState(m_Strip.Numbers[i] - m_Strip.Target);
        const QKSignInInfo* row = Row(m_Strip.Rows[i]);
        if (!row) engine::Log::Error("SignInForm: the sign-in table has no row " + std::to_string(i + 1) + ".");
        // A cell without a row gets an empty text, so no amount from the template or an earlier
        // opening remains in it.
        if (engine::Text* coins = cell.RewardText.Get()) coins->SetText(row ? std::to_string(row->Coin()) : std::string());
    }
    if (ItemList.size() >= Days) {
        SignInItem& last = *ItemList[Days - 1];
        // Coin parts and skin parts are both switched on each opening, since the seventh cell may
        // change from one kind to the other between weeks.
        const bool skin = m_Strip.SkinDay;
        FormParts::SetShown(mUISnakeEntity, skin);
        FormParts::SetShown(SkinDayText, skin);
        FormParts::SetShown(last.RewardIcon, !skin);
        FormParts::SetShown(last.RewardText, !skin);
        FormParts::SetShown(LastDayText, !skin);
        const QKSignInInfo* row = Row(m_Strip.Rows[Days - 1]);
        if (UISnakeEntity* preview = mUISnakeEntity.Get(); preview && skin && row) preview->ChangeSkin(row->Skin(), std::nullopt);
    }
    // StripOf makes Target equal to the count when today is signed and one more when it is not, so
    // this comparison tells whether today's sign-in is still to be had.
    const bool open = player.mSignInDay < m_Strip.Target;
    const QKSignInInfo* today = TargetInfo();
    // The same test decides the grant in SignIn and the early return in AdSignIn; keep the three
    // alike, or the buttons would promise something other than what is paid. The video doubles
    // coins, so a skin day hides its button.
    const bool skinToday = today && today->Id() == m_Strip.Target && today->Skin() > 0;
    FormParts::SetShown(SignInButton, open);
    FormParts::SetShown(AdButton, open && !skinToday);
    FormParts::SetShown(CheckedMark, !open);
    m_Offer.Open();
    // With today signed already, the fresh offer is used up at once, so neither sign-in path can
    // start from it.
    if (!open) m_Offer.Settle();
    if (SDKManager::Instance().IsQuorvex()) {
        if (PlatformComponent* platform = PlatformComponent::Current())
            platform->ShowAd(AdsType::Cross_Float, CrossPromotionPlace, nullptr, 0, 0);
    }
}

void SignInForm::OnClose(bool isShutdown, const std::any& userData) {
    m_Offer.Close();
    if (SDKManager::Instance().IsQuorvex()) {
        if (PlatformComponent* platform = PlatformComponent::Current())
            platform->Platform().CloseAd(static_cast<int>(AdsType::Cross_Float));
    }
    UGuiForm::OnClose(isShutdown, userData);
    // The pop-up queue moves on after an ordinary close but not while the game shuts down.
    if (!isShutdown) UIManager::ContinuePopUp();
}

bool SignInForm::Record() {
    // PlayerService has the final say on whether today is still free. The state read in OnOpen may
    // be out of date by now, for example after a long video.
    if (PlayerService::Instance().SignIn()) return true;
    engine::Log::Warning("SignInForm: today's sign-in was taken already; nothing is granted.");
    return false;
}

void SignInForm::GrantCoins(int coins) {
    PropService::Instance().AddProp(Coins, coins);
    // The balance has changed by this point. The event carries the number of flights, the icon and
    // the goods id, not the amount of coins.
    QKNotification::Push(this, Notification::EventId_Home, Notification::HomeShowCoinEffect,
                         CoinEffectData(CoinFlights, CoinFlightIcon, Coins));
}

void SignInForm::SignIn() {
    // A false result means this opening's offer was used before, so a second press stops here.
    if (!m_Offer.Settle()) return;
    FormParts::PlaySound(FormParts::PressSound);
    const QKSignInInfo* today = TargetInfo();
    if (Record() && today) {
        if (today->Id() == m_Strip.Target && today->Skin() > 0) {
            SkinService::Instance().AddSkin(today->Skin(), RewardSkinSource, true);
        } else {
            GrantCoins(today->Coin());
        }
    }
    // The form also closes when Record refused, as nothing is left to claim today.
    OnSignInSucceed();
}

void SignInForm::AdSignIn() {
    // This looks at the offer without using it up, so the return below for a missing row or a skin
    // day leaves it as it was.
    if (!m_Offer.IsOpen()) return;
    const QKSignInInfo* today = TargetInfo();
    if (!today || (today->Id() == m_Strip.Target && today->Skin() > 0)) return;
    FormParts::PlaySound(FormParts::PressSound);
    // The amount is taken at the press and carried into the callback, so the payment does not
    // depend on the strip at the time the video ends. A row of 50 coins pays 100.
    const int coins = today->Coin();
    m_Offer.ShowRewardAd(this, RewardVideo(AdPlacement), [this, coins] {
        if (Record()) GrantCoins(2 * coins);
        OnSignInSucceed();
    });
}

void SignInForm::OnSignInSucceed() {
    if (UIExtension::HasUIForm(GameEntryBase::UI, UIFormId::SignInForm))
        UIExtension::CloseUIForm(GameEntryBase::UI, UIFormId::SignInForm);
}

void SignInForm::OnClickClose() {
    FormParts::PlaySound(FormParts::PressSound);
    FormParts::CloseAnimated(*this);
}

void SignInForm::Close(bool ignoreFade) {
    UGuiForm::Close(ignoreFade);
    QKNotification::Push(this, Notification::EventId_WardrobeForm, Notification::SelectSkin);
}

}  // namespace qk::main
