// One variant icon of a face (the same face in one of its moods), in the face page's variant row or in
// a face cell: its picture, its selection mark, and a tap that plays the variant on the showcase snake.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ui/ItemRender.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace qk::main {

// One variant: the face's sprite prefix, the variant's icon name, its model id and its position.
struct FaceItemData {
    FaceItemData(std::string faceIconPath, std::string faceIconName, int modelId, int index)
        : FaceIconPath(std::move(faceIconPath)), FaceIconName(std::move(faceIconName)), ModelId(modelId), Index(index) {}

    std::string FaceIconPath;
    std::string FaceIconName;
    int ModelId;
    int Index;
};

// Main thread only; owned by the page or the face cell, one per icon object. Children of the icon:
// "Image_Icon", "Image_Select"; its own button is the tap.
class FaceItem : public ItemRender {
public:
    explicit FaceItem(engine::Transform& tf);

    // A FaceItemData: the icon shows it, unselected; anything else leaves the icon without data.
    void SetData(const std::any& userData) override;
    void RefeashItemUI(const FaceItemData& data);
    void SetSelect(bool state);
    // Sound 201, then "ChangeSelectFace" with the variant's index.
    void OnItemClick();
    void Hide();

    bool IsSelected() const;
    const std::optional<FaceItemData>& Data() const { return m_FaceItemData; }

private:
    engine::Ref<engine::Image> mImage_Icon;
    engine::Ref<engine::GameObject> Image_SelectIcon;
    std::optional<FaceItemData> m_FaceItemData;
};

// A row of variant icons copied from one hidden icon template: icon `index`, copied under `parent` when
// the row does not have it yet; null without the template or the parent.
FaceItem* FaceIconAt(std::vector<std::unique_ptr<FaceItem>>& icons, std::size_t index, engine::Transform* iconTemplate,
                     engine::Transform* parent);

}  // namespace qk::main
