// The wardrobe's single-reaction node: the older single reactions, one per cell, with a coin price for
// every switch. The wardrobe builds it, but no tab shows it.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "game/wardrobe_ui/ReactionGroupItem.h"
#include "game/wardrobe_ui/WardrobeNodes.h"

namespace engine {
class Text;
}

namespace qk {
class ScrollList;
}

namespace qk::main {

// The single reactions, made on "PanelNode/ReactionNode"; no tab shows them. Children: "GoldBuyBtn"
// with "BtnLayout/Text_Number", "ItemNode/ScrollNode". Every switch costs the reaction's price.
class ReactionNode : public WardrobeNode {
public:

    explicit ReactionNode(engine::Transform& trans);
    ~ReactionNode() override;

    void SetActive(bool active);
    // A reaction id previewed ("SelectReaction"), or 0: back to the worn one.
    void OnSelect(int reactionId);
    void Refresh();
    void OnClickBuy();
    void OnItemRender(int index, engine::Transform& child);

    int Select() const { return mSelect; }
    int Cost() const { return mCost; }

private:
    engine::Ref<engine::GameObject> GoldBuyBtn;
    engine::Ref<engine::Text> CostText;
    engine::Ref<ScrollList> ScrollNode;
    std::vector<int> mInfos;
    std::map<engine::ObjectId, std::unique_ptr<ReactionItem>> ItemDict;
    int mSelect = 0;
    int mCost = 0;
    bool mInit = false;
};

}  // namespace qk::main
