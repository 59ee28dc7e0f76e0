// One colour cell of the customise page: the colour's picture, and a tap that adds the colour to the
// custom skin being composed.
#pragma once

#include <any>
#include <optional>
#include <string>

#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class Image;
}

namespace qk::main {

// One cell's record: the body colour a tap adds, the table's cost (not used for the price) and the
// cell's sprite path.
struct CustomizeItemData {
    CustomizeItemData(int itemId, int cost, std::string iconPath)
        : ItemId(itemId), Cost(cost), IconPath(std::move(iconPath)) {}

    int ItemId;
    int Cost;
    std::string IconPath;
};

// A component on the colour-cell template, copied with each cell. Main thread only. Its object carries
// the cell's image and button.
class CustomizeItemForm : public engine::Behaviour<CustomizeItemForm> {
public:
    CustomizeItemForm() = default;
    // A copy (a new cell) binds its own button and image.
    CustomizeItemForm(const CustomizeItemForm& other) : Behaviour(other) {}

    // Keeps a CustomizeItemData and shows it; anything else leaves the cell without data.
    void SetData(const std::any& userData);
    void RefeashItemUI(const CustomizeItemData& data);
    // Sound 201, then the colour goes to the scratch colours.
    void OnItemClick();
    void Hide();

    const std::optional<CustomizeItemData>& Data() const { return m_CustomizeItemData; }

private:
    void Bind();

    engine::Ref<engine::Image> Image_CustomizeItemIcon;
    std::optional<CustomizeItemData> m_CustomizeItemData;
    bool mBound = false;
};

}  // namespace qk::main
