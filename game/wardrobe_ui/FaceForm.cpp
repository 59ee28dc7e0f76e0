// The face page: its list, the previewed face's variants, and buying and wearing a face.
#include "game/wardrobe_ui/FaceForm.h"

#include "framework/core/QKNotification.h"
#include "game/data/ConstantNotification.h"
#include "game/data/tables/QKFaceInfo.h"
#include "game/ui/FormParts.h"
#include "game/wardrobe/SkinService.h"
#include "game/wardrobe_ui/FaceItem.h"
#include "game/wardrobe_ui/FaceItemForm.h"
#include "game/wardrobe_ui/StaticFaceNode.h"
#include "game/wardrobe_ui/WardrobePay.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Button.h"

namespace qk::main {
namespace {

using Notice = Constant::Notification;
// Keeps a previewed face apart from the worn one and redraws the page from both. ShowForm builds
// the page on its first showing, fills one cell per face on sale and previews the worn face.
// OnChangeShowFace is the way to a new preview: it marks the cells, then refills the variant row,
// then sets the buttons, which read the id that the row step stored. Buying and wearing go through
// the skin service, after which the cells are filled again from its state.
constexpr const char* Owner = "FaceForm";

}  // namespace

FaceForm::FaceForm() : Behaviour(Page) {}

// Copies the base only. The references, lists and mInit start at their defaults, so a copy looks
// up its own children and registers its own click handlers in Init.
FaceForm::FaceForm(const FaceForm& other) : Behaviour(other) {}

FaceForm::~FaceForm() = default;

void FaceForm::Init() {
    if (mInit) return;
    mInit = true;
    const engine::Transform& root = transform();
    mSelectParent = FormParts::Find<engine::Transform>(root, Owner, "ShowNode");
    mSelectTemplate = FormParts::Find<engine::Transform>(root, Owner, "ShowNode/FaceItem");
    mShowParent = FormParts::Find<engine::Transform>(root, Owner, "Scroll View/Viewport/Content");
    mShowTemplate = FormParts::Find<engine::Transform>(root, Owner, "Scroll View/Viewport/Content/FaceItem");
    mBtn_Use = FormParts::Find<engine::Button>(root, Owner, "Btn_Use");
    mBtn_Buy = FormParts::Find<engine::Button>(root, Owner, "Btn_Buy");
    mText_Cost = FormParts::Find<engine::Text>(root, Owner, "Btn_Buy/BtnLayout/Text_Number");
    FormParts::OnClick(root, Owner, "Btn_Use", [this] { OnBtnUseClick(); });
    FormParts::OnClick(root, Owner, "Btn_Buy", [this] { OnBtnBuyClick(); });
    // Both originals stay hidden and serve only as sources for the copies made later.
    FormParts::SetShown(mSelectTemplate, false);
    FormParts::SetShown(mShowTemplate, false);
    mSelectItemList.clear();
    mShowItemList.clear();
    m_FaceInfos.clear();
    // Ids are kept rather than rows. The list is filled once, so cell i stands for m_FaceInfos[i]
    // for as long as the page exists.
    for (const QKFaceInfo* row : SkinService::Instance().GetFaceInfo())
        if (row->IsSell()) m_FaceInfos.push_back(row->Id());
}

void FaceForm::ShowForm(int page) {
    // When the other page takes the tab, -1 replaces the page number, and -1 can never equal Page
    // (3).
    if (!ShowForPage(StaticFaceNode::TakesFaceTab() ? -1 : page)) return;
    Init();
    SkinService::Instance().RefreshShowData();
    QKNotification::Push(this, Notice::EventId_WardrobeForm, Notice::ChangeSkin);
    // Forgets the last preview. Without this, reopening with the same face worn would make
    // OnChangeShowFace return early and leave the marks and buttons as they were.
    mCurrentSnakeFaceID = 0;
    RefreshShowList();
}

// Creates only the cells still missing and refills the others, so a repeated call adds no
// duplicates. It also moves the preview back to the worn face.
void FaceForm::RefreshShowList() {
    engine::Transform* original = mShowTemplate.Get();
    for (std::size_t i = 0; i < m_FaceInfos.size(); ++i) {
        if (i >= mShowItemList.size()) {
            if (!original) break;
            engine::GameObject& copy = engine::Instantiate(original->gameObject(), mShowParent.Get());
            mShowItemList.push_back(std::make_unique<FaceItemForm>(copy.transform()));
        }
        // The boxed type must be exactly int, because the cell unpacks it with any_cast<int>.
        mShowItemList[i]->SetData(std::any(m_FaceInfos[i]));
    }
    OnChangeShowFace(SkinService::Instance().SnakeSkinData().mFaceId);
}

void FaceForm::OnChangeShowFace(int faceId) {
    // Before Init there are no cells or buttons to update.
    if (!mInit || faceId == mCurrentSnakeFaceID) return;
    for (const std::unique_ptr<FaceItemForm>& cell : mShowItemList) cell->SetSelect(faceId);
    RefreshSelectList(faceId, false);
    RefeashBtn();
}

void FaceForm::RefreshSelectList(int faceId, bool refresh) {
    if (faceId == mCurrentSnakeFaceID && !refresh) return;
    mCurrentSnakeFaceID = faceId;
    SkinService& skins = SkinService::Instance();
    // Shares the previewed id with the rest of the wardrobe through the service; the worn face is
    // not changed here.
    skins.mSelectFaceId = faceId;
    // An id without a face row keeps the variants of the last face that had one.
    if (const QKFaceInfo* row = skins.GetFaceInfoById(faceId)) {
        // CurrentFaceInfo and FaceAssetPaths change together, so the icon names below always
        // belong to the row they are paired with.
        CurrentFaceInfo = faceId;
        FaceAssetPaths = row->IconNames();
    }
    if (const QKFaceInfo* face = skins.GetFaceInfoById(CurrentFaceInfo)) {
        for (std::size_t i = 0; i < FaceAssetPaths.size(); ++i) {
            FaceItem* icon = FaceIconAt(mSelectItemList, i, mSelectTemplate.Get(), mSelectParent.Get());
            if (!icon) break;
            const int index = static_cast<int>(i);
            icon->SetData(std::any(FaceItemData(face->AssetPath(), FaceAssetPaths[i], face->ModelIdAt(index), index)));
        }
        // A face with fewer variants than the last one: the surplus icons would show the other face.
        for (std::size_t i = FaceAssetPaths.size(); i < mSelectItemList.size(); ++i) mSelectItemList[i]->Hide();
    }
    // SetData has just cleared the marks of the refilled icons, so variant 0 is announced as the
    // new choice.
    QKNotification::Push(this, Notice::EventId_WardrobeForm, Notice::ChangeSelectFace, 0);
}

// Exactly one icon is marked for a valid index; an index outside the row clears all marks.
void FaceForm::OnChangeSelectFace(int index) {
    if (!mInit) return;
    for (std::size_t k = 0; k < mSelectItemList.size(); ++k)
        mSelectItemList[k]->SetSelect(static_cast<int>(k) == index);
}

// At most one button shows: buy with its price for a face not owned, use for one owned but not
// worn, and neither for an owned face already worn.
void FaceForm::RefeashBtn() {
    SkinService& skins = SkinService::Instance();
    // A previewed id without a face row cannot be priced, so it is offered neither way.
    const QKFaceInfo* face = skins.GetFaceInfoById(mCurrentSnakeFaceID);
    const bool owned = face && skins.HasFaceById(mCurrentSnakeFaceID);
    const bool worn = mCurrentSnakeFaceID == skins.SnakeSkinData().mFaceId;
    FormParts::SetShown(mBtn_Buy, face && !owned);
    FormParts::SetShown(mBtn_Use, owned && !worn);
    if (face && !owned)
        if (engine::Text* cost = mText_Cost.Get()) cost->SetText(std::to_string(face->Cost()));
}

void FaceForm::OnBtnBuyClick() {
    FormParts::PlaySound(FormParts::PressSound);
    SkinService& skins = SkinService::Instance();
    const int faceId = mCurrentSnakeFaceID;
    const QKFaceInfo* face = skins.GetFaceInfoById(faceId);
    // A second press before the page redraws finds the face owned and pays nothing.
    if (!face || skins.HasFaceById(faceId)) return;
    // Nothing is granted unless the payment succeeds, so this must stay ahead of BuyFace.
    if (!WardrobePay::PayOrShop(face->Cost())) return;
    skins.BuyFace(faceId, true);
    RefreshShowList();
    // Called directly because RefreshShowList skips the buttons when the worn face is already the
    // previewed one.
    RefeashBtn();
}

void FaceForm::OnBtnUseClick() {
    FormParts::PlaySound(FormParts::PressSound);
    SkinService::Instance().UseFace(mCurrentSnakeFaceID);
    RefreshShowList();
    // Once the previewed face is the worn one, OnChangeShowFace returns early, so only this call
    // hides the use button.
    RefeashBtn();
}

// Cells are hidden, not destroyed; the next ShowForm reuses them.
void FaceForm::CloseForm() {
    if (!mInit) return;
    for (const std::unique_ptr<FaceItemForm>& cell : mShowItemList) cell->Hide();
}

}  // namespace qk::main
