// The reaction-group page (tab 4): one cell per group, the previewed group on the showcase snake, and
// for it one action: buy with coins, watch a rewarded video towards it, or put it on. A group is owned
// once its progress (coins add the whole price, each video 1) reaches its cost.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "game/ui/RewardAdOffer.h"
#include "game/wardrobe_ui/ReactionGroupItem.h"
#include "game/wardrobe_ui/WardrobeNodes.h"

namespace engine {
class Component;
class Text;
}  // namespace engine

namespace qk {
class ScrollList;
}

namespace qk::main {

// Made by the wardrobe on "PanelNode/ReactionGroupNode". Children: "GoldBuyBtn", "AdBtn" (each with
// "BtnLayout/Text_Number"), "UseBtn", "ItemNode/ScrollNode" (the list). Main thread only. A video
// credits the group previewed at the press, once; an answer after the wardrobe closed is dropped.
class ReactionGroupNode : public WardrobeNode {
public:
    static constexpr const char* VideoPlacement = "sp20";
    enum CostType { Free = 0, CoinCost = 1, VideoCost = 2 };

    // `owner` is the wardrobe form: a video's answer counts only while it lives.
    ReactionGroupNode(engine::Transform& trans, engine::Component& owner);
    ~ReactionGroupNode() override;

    // Shown or hidden; either way the preview returns to the worn group.
    void SetActive(bool active);
    // The wardrobe closes: a video still playing is dropped.
    void CloseForm();
    // A group row id previewed, or 0: the preview back to the worn group.
    void OnSelect(int groupId);
    // The list order and the buttons of the previewed group.
    void Refresh();
    // Owned groups before the others, in one pass that keeps a list already in that order.
    void Sort();
    void OnClickBuy();
    void OnClickUse();
    void OnClickAd();
    void OnItemRender(int index, engine::Transform& child);

    // Owned groups first: one pass from the end, each owned group swapped with the first not owned
    // before it.
    template <class Owned>
    static void SortOwnedFirst(std::vector<int>& ids, Owned&& owned);

    int Select() const { return mSelect; }
    const std::vector<int>& Infos() const { return mInfos; }
    const RewardAdOffer& Offer() const { return m_Offer; }
    const std::map<engine::ObjectId, std::unique_ptr<ReactionGroupItem>>& Items() const { return ItemDict; }

private:
    // After progress: the group put on once owned, the buttons, the list laid out again from the top.
    void AfterProgress(int groupId);
    void MarkSelected();

    engine::Ref<engine::Component> mOwner;
    engine::Ref<engine::GameObject> GoldBuyBtn;
    engine::Ref<engine::Text> CostText;
    engine::Ref<engine::GameObject> UseBtn;
    engine::Ref<engine::GameObject> AdBtn;
    engine::Ref<engine::Text> AdText;
    engine::Ref<ScrollList> ScrollNode;
    std::vector<int> mInfos;  // group row ids, owned first once sorted
    std::map<engine::ObjectId, std::unique_ptr<ReactionGroupItem>> ItemDict;
    int mSelect = 0;
    bool mInit = false;
    RewardAdOffer m_Offer;
};

template <class Owned>
void ReactionGroupNode::SortOwnedFirst(std::vector<int>& ids, Owned&& owned) {
    for (std::size_t index = ids.size(); index-- > 1;) {
        if (!owned(ids[index])) continue;
        for (std::size_t before = 0; before < index; ++before) {
            if (owned(ids[before])) continue;
            std::swap(ids[index], ids[before]);
            break;
        }
    }
}

}  // namespace qk::main
