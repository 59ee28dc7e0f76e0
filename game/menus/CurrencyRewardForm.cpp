// The grid reward's merging, its two-grid layout, its cells and the grant on closing.
#include "game/menus/CurrencyRewardForm.h"

#include <algorithm>
#include <string>

#include "framework/core/QKDebug.h"
#include "framework/ui/UIUtils.h"
#include "game/menus/RewardItem.h"
#include "game/progression/PropService.h"
#include "game/sdk/SDKManager.h"
#include "game/ui/FormParts.h"
#include "game/wardrobe/SkinService.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "runtime/tween/TransformTweens.h"

namespace qk::main {
namespace {

// Shows a list of goods as popping cells and, if the request asks for it, grants them when the
// player closes the form. Each opening merges the goods by id into mDict, which feeds both the
// cells and the grant, so what is granted matches what was merged for display. Cells are kept
// between openings and hidden when not needed. m_Settled lets one press through per opening:
// OnOpen clears it, and the first press or any close sets it.
constexpr int PassSkinGoods1 = 12004;
constexpr int PassSkinGoods2 = 12005;
constexpr int SkinSourceReward = 4;
constexpr float PopSeconds = 0.5f;

}  // namespace

CurrencyRewardItem::CurrencyRewardItem(engine::Transform& tf) : ItemRender(tf) {
    mNode = tf.Find("ImageBg");
    mImage_Icon = FormParts::Find<engine::Image>(tf, "CurrencyRewardItem", "ImageBg/Image_Icon");
    mText_Number = FormParts::Find<engine::Text>(tf, "CurrencyRewardItem", "ImageBg/Text");
}

void CurrencyRewardItem::SetData(const std::any& data) {
    ItemRender::SetData(data);
    const auto* given = std::any_cast<CurrencyRewardStruct>(&data);
    engine::Transform* cell = transform();
    // Data of another type leaves the cell's content and visibility as they were.
    if (!given || !cell) return;
    mData = *given;
    if (engine::Transform* grid = mData.mParent.Get()) cell->SetParent(grid, false);
    cell->SetLocalScale({1.0f, 1.0f, 1.0f});
    mTweenerScale.Kill();
    if (const std::string path = RewardItem::IconOf(mData.mGoodData, {}); !path.empty())
        UIUtils::ReplaceImageInAtlas(mImage_Icon.Get(), path, false);
    if (engine::Text* number = mText_Number.Get()) number->SetText("x" + std::to_string(mData.mGoodData.nums));
    cell->gameObject().SetActive(true);
    if (engine::Transform* inner = mNode.Get()) {
        // The pop scales the inner node from zero while the cell itself stays at scale 1.
        inner->SetLocalScale(engine::Vector3::Zero());
        mTweenerScale = tween::Scale(*inner, 1.0f, PopSeconds);
    }
}

void CurrencyRewardItem::Hide() {
    if (engine::GameObject* cell = gameObject()) cell->SetActive(false);
    mTweenerScale.Kill();
}

// A linear search keeps the order of first appearance, which a map sorted by id would lose. For
// example (7, 2), (9, 1), (7, 3) becomes (7, 5), (9, 1).
std::vector<std::pair<int, int>> CurrencyRewardForm::Merge(const std::vector<GoodsData>& list) {
    std::vector<std::pair<int, int>> merged;
    for (const GoodsData& goods : list) {
        auto found = std::find_if(merged.begin(), merged.end(), [&](const auto& entry) { return entry.first == goods.gid; });
        if (found == merged.end()) {
            merged.emplace_back(goods.gid, goods.nums);
        } else {
            found->second += goods.nums;
        }
    }
    return merged;
}

void CurrencyRewardForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    const engine::Transform& root = transform();
    mGrid1 = FormParts::Find<engine::Transform>(root, "CurrencyRewardForm", "Contain/GridBg/Grid/Grid1");
    mGrid2 = FormParts::Find<engine::Transform>(root, "CurrencyRewardForm", "Contain/GridBg/Grid/Grid2");
    mTemplate = FormParts::Find<engine::Transform>(root, "CurrencyRewardForm", "Contain/GridBg/Item");
    if (engine::Transform* cell = mTemplate.Get()) cell->gameObject().SetActive(false);
    if (auto* button = FormParts::Find<engine::Button>(root, "CurrencyRewardForm", "BgImage"))
        button->OnClick().Subscribe([this] { OnBtnCloseClick(); });
}

void CurrencyRewardForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    const auto* request = std::any_cast<RewardData>(&userData);
    // Replaced even when the user data is of the wrong type, so that the goods of an earlier
    // opening are neither shown nor granted again.
    mData = request ? *request : RewardData();
    if (!request) QKDebug::Error("CurrencyRewardForm: opened without a RewardData; nothing is shown.");
    m_Settled = false;
    Refresh();
    FormParts::PlaySound(FormParts::RewardShownSound);
}

void CurrencyRewardForm::Refresh() {
    mDict = Merge(mData.mGoodsList);
    // Five distinct goods all go to the first grid. With six, indices 0, 2 and 4 go to the first
    // and 1, 3 and 5 to the second. The count is taken after merging, so repeated ids do not bring
    // in the second grid.
    const bool twoGrids = mDict.size() > OneGridMax;
    if (engine::Transform* grid = mGrid2.Get()) grid->gameObject().SetActive(twoGrids);
    engine::Transform* cellTemplate = mTemplate.Get();
    for (std::size_t i = 0; i < mDict.size(); ++i) {
        CurrencyRewardItem* cell = mRewardList.Reuse(i, cellTemplate, cellTemplate ? cellTemplate->Parent() : nullptr);
        if (!cell) break;
        const engine::Ref<engine::Transform> grid = twoGrids && i % 2 == 1 ? mGrid2 : mGrid1;
        cell->SetData(CurrencyRewardStruct{grid, GoodsData(mDict[i].first, mDict[i].second)});
    }
    // Cells left from a longer earlier list are hidden: after six goods, an opening with four
    // hides cells 4 and 5.
    for (std::size_t i = mDict.size(); i < mRewardList.size(); ++i) mRewardList[i]->Hide();
}

void CurrencyRewardForm::OnBtnCloseClick() {
    if (m_Settled) return;
    // Set before granting, since the button still reacts during the close animation.
    m_Settled = true;
    FormParts::PlaySound(FormParts::PressSound);
    if (mData.mGrant == RewardGrant::OnConfirm) {
        const SDKManager& sdk = SDKManager::Instance();
        for (const auto& [gid, count] : mDict) {
            // The two pass goods stand for skins whose ids come from SDKManager. Their count is
            // ignored, so each adds its skin once, while other goods are added with their summed
            // count.
            if (gid == PassSkinGoods2) {
                SkinService::Instance().AddSkin(sdk.BattlePassRewardSkinId2, SkinSourceReward, false);
            } else if (gid == PassSkinGoods1) {
                SkinService::Instance().AddSkin(sdk.BattlePassRewardSkinId1, SkinSourceReward, false);
            } else {
                PropService::Instance().AddProp(gid, count);
            }
        }
    }
    FormParts::CloseAnimated(*this);
}

void CurrencyRewardForm::OnClose(bool isShutdown, const std::any& userData) {
    // A close that did not come from the button grants nothing, and a press arriving after it is
    // ignored.
    m_Settled = true;
    // Hiding also kills each cell's pop tween, so none keeps running on a closed form.
    for (const std::unique_ptr<CurrencyRewardItem>& cell : mRewardList) cell->Hide();
    UGuiForm::OnClose(isShutdown, userData);
}

}  // namespace qk::main
