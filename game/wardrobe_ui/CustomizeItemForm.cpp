// The colour cell's picture and tap.
#include "game/wardrobe_ui/CustomizeItemForm.h"

#include "framework/ui/UIUtils.h"
#include "game/ui/FormParts.h"
#include "game/wardrobe/SkinService.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Image.h"
#include "runtime/engine/ui/widgets/Button.h"

namespace qk::main {

// Binds a cell to its own image and button the first time it is given data, shows the colour's
// picture, and passes taps on to the skin service. The bound flag keeps a refreshed cell from
// subscribing twice, which would add the colour twice per tap.
void CustomizeItemForm::Bind() {
    if (mBound) return;
    mBound = true;
    Image_CustomizeItemIcon = GetComponent<engine::Image>();
    if (auto* button = GetComponent<engine::Button>()) button->OnClick().Subscribe([this] { OnItemClick(); });
}

void CustomizeItemForm::SetData(const std::any& userData) {
    // The pointer form of any_cast yields null for another type instead of throwing.
    const auto* data = std::any_cast<CustomizeItemData>(&userData);
    if (!data) {
        m_CustomizeItemData.reset();
        return;
    }
    RefeashItemUI(*data);
}

void CustomizeItemForm::RefeashItemUI(const CustomizeItemData& data) {
    Bind();
    m_CustomizeItemData = data;
    UIUtils::ReplaceImageInAtlas(Image_CustomizeItemIcon.Get(), data.IconPath, false);
    gameObject().SetActive(true);
}

void CustomizeItemForm::OnItemClick() {
    FormParts::PlaySound(FormParts::PressSound);
    // A cell without data still plays the sound but adds nothing.
    if (m_CustomizeItemData) SkinService::Instance().AddCustomizeSkin(m_CustomizeItemData->ItemId);
}

void CustomizeItemForm::Hide() { gameObject().SetActive(false); }

}  // namespace qk::main
