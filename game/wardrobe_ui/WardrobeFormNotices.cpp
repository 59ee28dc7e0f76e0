// The wardrobe's notices, each handed to the page it concerns while that page shows.
#include <any>

#include "game/data/ConstantNotification.h"
#include "game/wardrobe_ui/CultivateForm.h"
#include "game/wardrobe_ui/CustomizeForm.h"
#include "game/wardrobe_ui/FaceForm.h"
#include "game/wardrobe_ui/SkinForm.h"
#include "game/wardrobe_ui/WardrobeForm.h"

namespace qk::main {
namespace {

using Notice = Constant::Notification;
// Routes home, goods and wardrobe notices to the page components. OnEvent first tells the notices
// apart by id, then wardrobe ones by event type. Showing turns a page that is absent or not in
// front into null, so most branches simply skip it. Payloads are read with a pointer any_cast,
// which gives null for another type instead of throwing.
constexpr int Coins = 11001;

// The page component while it is present and its page is the one showing; null otherwise.
template <class Page>
Page* Showing(const engine::Ref<Page>& page, int shownPage) {
    Page* form = page.Get();
    return form && form->PageNumber() == shownPage ? form : nullptr;
}

}  // namespace

void WardrobeForm::OnEvent(appfw::EventSender, const QKEventArgs& e) {
    if (e.Id() == Notice::EventId_Home) {
        if (e.EventType != Notice::HomeGetChristmas) return;
        // Not filtered by Showing: the skin page is told the current page number even when another
        // page is in front.
        if (SkinForm* skins = mSkinItem.Get()) skins->ShowForm(m_Page);
        return;
    }
    if (e.Id() == Notice::EventId_Goods) {
        const int* goodsId = std::any_cast<int>(&e.UserData);
        // Only the coin count matters here. It updates the counter on whatever page shows, and the
        // upgrade page only while it is in front.
        if (!goodsId || *goodsId != Coins) return;
        RefreshGoldText();
        if (CultivateForm* upgrades = Showing(mCultivateItem, m_Page)) upgrades->RefreshData();
        return;
    }
    if (e.Id() != Notice::EventId_WardrobeForm) return;
    SkinForm* skins = Showing(mSkinItem, m_Page);
    CustomizeForm* customize = Showing(mCustomizeItem, m_Page);
    FaceForm* faces = Showing(mFaceItem, m_Page);
    // Null unless the payload is an int, so the face branches test it before use.
    const int* number = std::any_cast<int>(&e.UserData);
    if (e.EventType == Notice::BuySkin) {
        if (customize) customize->OnRenderChange();
        if (skins) {
            // The list is refreshed before its scroll position is reset, so the reset works on the
            // list with the purchase in it.
            skins->RefreshData();
            skins->ResetSkinScrollPos();
        }
    } else if (e.EventType == Notice::SelectSkin) {
        if (skins) skins->SelectSkin();
    } else if (e.EventType == Notice::UseSkin) {
        if (skins) skins->UseSkin();
    } else if (e.EventType == Notice::TryUseStart) {
        if (!skins) return;
        skins->RefreshData();
        // The list is refreshed in any case; it scrolls back only for a boxed true, while false or
        // another payload leaves the position alone.
        const bool* scrollBack = std::any_cast<bool>(&e.UserData);
        if (scrollBack && *scrollBack) skins->ResetSkinScrollPos();
    } else if (e.EventType == Notice::TryUseFinish) {
        if (skins) skins->RefreshData();
    } else if (e.EventType == Notice::CustomizeSkin) {
        if (customize) customize->OnRenderChange();
    } else if (e.EventType == Notice::ChangeShowFace) {
        if (faces && number) faces->OnChangeShowFace(*number);
    } else if (e.EventType == Notice::ChangeSelectFace) {
        if (faces && number) faces->OnChangeSelectFace(*number);
    }
}

}  // namespace qk::main
