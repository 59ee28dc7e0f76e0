// The face-part page (tab 3 while the configuration value "StaticFace" is on): eyes and mouth lists,
// the previewed parts on the showcase snake, and one coin button that pays for the previewed parts that
// differ from the worn ones and puts them on. Parts have no ownership: each putting on costs the price.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "game/wardrobe_ui/StaticFaceItem.h"
#include "game/wardrobe_ui/WardrobeNodes.h"

namespace engine {
class Text;
}

namespace qk {
class ScrollList;
}

namespace qk::main {

// Made by the wardrobe on "PanelNode/PartNode". Children: "GoldBuyBtn" with "BtnLayout/Text_Number",
// "ItemNode/EyesNode" and "ItemNode/MouthNode" (lists). Main thread only.
class StaticFaceNode : public WardrobeNode {
public:
    static constexpr const char* ConfigKey = "StaticFace";
    static constexpr int Slots = 2;  // eyes, mouth

    explicit StaticFaceNode(engine::Transform& trans);
    ~StaticFaceNode() override;

    // The configuration value "StaticFace": the face-part page replaces the face page on tab 3.
    static bool TakesFaceTab();

    // Shown or hidden; either way the preview returns to the worn parts.
    void SetActive(bool active);
    // A part row previewed, or null: the preview back to the worn parts.
    void OnSelect(const QKStaticFaceInfo* row);
    // The price of the previewed parts and the coin button.
    void Refresh();
    void OnClickBuy();
    void OnItemRenderEyes(int index, engine::Transform& child);
    void OnItemRenderMouth(int index, engine::Transform& child);

    int Cost() const { return mCost; }
    // The previewed part id per slot (0 none).
    const std::array<int, Slots>& Select() const { return mSelect; }
    const std::map<engine::ObjectId, std::unique_ptr<StaticFaceItem>>& Items() const { return StaticFaceItemDict; }

private:
    void Bind(int slot, int index, engine::Transform& child);
    ScrollList* ListOf(int slot) const;
    // The worn id of the slot; 0 when the record lacks it.
    static int Worn(int slot);

    engine::Ref<engine::GameObject> GoldBuyBtn;
    engine::Ref<engine::Text> CostText;
    engine::Ref<ScrollList> EyesNode;
    engine::Ref<ScrollList> MouthNode;
    std::array<std::vector<int>, Slots> mInfos;  // part rows per slot, table order
    std::map<engine::ObjectId, std::unique_ptr<StaticFaceItem>> StaticFaceItemDict;
    std::array<int, Slots> mSelect{};
    bool mInit = false;
    int mCost = 0;
};

}  // namespace qk::main
