// The wardrobe's face page (page 3 while the configuration value "StaticFace" is off): every face on
// sale as a cell, the previewed face's variants in a row above the list, and the use and buy buttons
// for the previewed face. Ownership and the worn face belong to the skin service.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/ui/FormOwned.h"
#include "game/wardrobe_ui/WardrobePage.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace qk::main {

class FaceItem;
class FaceItemForm;

// A component of the wardrobe's template on the page's node. Main thread only. Children of the node:
// "ShowNode" holding the icon template "FaceItem", "Scroll View/Viewport/Content" holding the cell
// template "FaceItem", "Btn_Use", "Btn_Buy" with "BtnLayout/Text_Number".
class FaceForm : public engine::Behaviour<FaceForm, WardrobePage> {
public:
    static constexpr int Page = 3;

    FaceForm();
    FaceForm(const FaceForm& other);
    ~FaceForm() override;

    // Page 3 unless the face-part page takes that tab ("StaticFace"): previews the worn skin and face.
    // Any other page: hidden.
    void ShowForm(int page);
    // Previews the face: the cells' marks, the variant row and the buttons; nothing for the face shown.
    void OnChangeShowFace(int faceId);
    // Marks variant `index` of the variant row.
    void OnChangeSelectFace(int index);
    // Every face cell hidden.
    void CloseForm();

    void RefreshShowList();
    void RefreshSelectList(int faceId, bool refresh);
    void RefeashBtn();
    void OnBtnBuyClick();
    void OnBtnUseClick();

    int CurrentSnakeFaceID() const { return mCurrentSnakeFaceID; }
    const std::vector<std::unique_ptr<FaceItemForm>>& Cells() const { return mShowItemList; }
    const std::vector<std::unique_ptr<FaceItem>>& Variants() const { return mSelectItemList; }

private:
    void Init();

    engine::Ref<engine::Transform> mSelectParent;
    engine::Ref<engine::Transform> mSelectTemplate;
    engine::Ref<engine::Transform> mShowParent;
    engine::Ref<engine::Transform> mShowTemplate;
    engine::Ref<engine::Button> mBtn_Use;
    engine::Ref<engine::Button> mBtn_Buy;
    engine::Ref<engine::Text> mText_Cost;
    FormOwned<std::vector<std::unique_ptr<FaceItem>>> mSelectItemList;
    FormOwned<std::vector<std::unique_ptr<FaceItemForm>>> mShowItemList;
    std::vector<int> m_FaceInfos;  // the faces on sale, table order
    int CurrentFaceInfo = 0;       // the previewed face's row id; 0 before the first one with a row
    std::vector<std::string> FaceAssetPaths;
    int mCurrentSnakeFaceID = 0;   // the previewed face; 0 none yet
    bool mInit = false;
};

}  // namespace qk::main
