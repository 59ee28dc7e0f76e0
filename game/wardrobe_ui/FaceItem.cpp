// The variant icon's picture, mark and tap.
#include "game/wardrobe_ui/FaceItem.h"

#include "framework/core/QKNotification.h"
#include "framework/ui/UIUtils.h"
#include "game/data/ConstantNotification.h"
#include "game/ui/FormParts.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Image.h"

namespace qk::main {
namespace {

// Shows one variant of a face and reports taps on it. SetData stores the variant and draws it
// unmarked; a tap does not mark the icon itself but pushes the variant's index, and the mark is
// set from outside through SetSelect. FaceIconAt grows a row of such icons on demand, and Hide
// puts away those a shorter row does not need.
constexpr const char* Owner = "FaceItem";

}  // namespace

FaceItem::FaceItem(engine::Transform& tf) : ItemRender(tf) {
    mImage_Icon = FormParts::Find<engine::Image>(tf, Owner, "Image_Icon");
    Image_SelectIcon = FormParts::Find<engine::GameObject>(tf, Owner, "Image_Select");
    // The handler captures this, so the icon must keep its address. Rows hold icons by unique_ptr,
    // which lets the vector grow without moving them.
    callback = [this](const std::any&) { OnItemClick(); };
}

void FaceItem::SetData(const std::any& userData) {
    ItemRender::SetData(userData);
    // The pointer form of any_cast gives null for an empty or differently typed value instead of
    // throwing.
    const auto* item = std::any_cast<FaceItemData>(&userData);
    if (item) {
        RefeashItemUI(*item);
    } else {
        m_FaceItemData.reset();
    }
    SetSelect(false);
}

void FaceItem::RefeashItemUI(const FaceItemData& item) {
    // Undoes an earlier Hide when a row grows again.
    if (engine::GameObject* icon = gameObject()) icon->SetActive(true);
    m_FaceItemData = item;
    UIUtils::ReplaceImageInAtlas(mImage_Icon.Get(), item.FaceIconPath + item.FaceIconName, false);
    FormParts::SetShown(Image_SelectIcon, false);
}

void FaceItem::SetSelect(bool state) { FormParts::SetShown(Image_SelectIcon, state); }

bool FaceItem::IsSelected() const {
    const engine::GameObject* mark = Image_SelectIcon.Get();
    return mark && mark->ActiveSelf();
}

void FaceItem::OnItemClick() {
    FormParts::PlaySound(FormParts::PressSound);
    // An icon without data still makes the press sound but announces nothing.
    if (!m_FaceItemData) return;
    QKNotification::Push(this, Constant::Notification::EventId_WardrobeForm, Constant::Notification::ChangeSelectFace,
                         m_FaceItemData->Index);
}

void FaceItem::Hide() {
    if (engine::GameObject* icon = gameObject()) icon->SetActive(false);
}

FaceItem* FaceIconAt(std::vector<std::unique_ptr<FaceItem>>& icons, std::size_t index, engine::Transform* iconTemplate,
                     engine::Transform* parent) {
    // Fills the row up to the index: with 2 icons present and index 4, it makes icons 2, 3 and 4.
    // An icon that already exists is returned even without a template.
    while (icons.size() <= index) {
        if (!iconTemplate || !parent) return nullptr;
        engine::GameObject& copy = engine::Instantiate(iconTemplate->gameObject(), parent);
        icons.push_back(std::make_unique<FaceItem>(copy.transform()));
    }
    return icons[index].get();
}

}  // namespace qk::main
