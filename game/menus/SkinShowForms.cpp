// Dressing the preview of a skin pop-up and its single closing button.
#include "game/menus/SkinShowForms.h"

#include <string>

#include "framework/core/QKDebug.h"
#include "game/ui/FormParts.h"
#include "game/wardrobe/UISnakeEntity.h"
#include "runtime/engine/ui/widgets/Button.h"

namespace qk::main {

// Dresses a preview snake in the skin given as the opening argument and closes on a single button.
// OnInit finds the snake and the button at the paths the derived form supplies and prepares the
// snake's wave; OnOpen then reads the skin id, changes the skin and calls Opened, where the
// derived form plays its sound or logs.
void SkinShowForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    mUISnakeEntity = FormParts::Find<UISnakeEntity>(transform(), "SkinShowForm", SnakePath());
    if (UISnakeEntity* preview = mUISnakeEntity.Get()) {
        preview->Init(mCurvy_Sin);
    } else {
        QKDebug::Error("SkinShowForm: no preview snake at '" + std::string(SnakePath()) + "'.");
    }
    if (auto* button = FormParts::Find<engine::Button>(transform(), "SkinShowForm", ButtonPath()))
        button->OnClick().Subscribe([this] { OnButton(); });
}

void SkinShowForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // The pointer form of any_cast gives null instead of throwing when the box is empty or holds
    // another type.
    const int* skin = std::any_cast<int>(&userData);
    mSkinId = skin ? *skin : 0;
    if (!skin) QKDebug::Error("SkinShowForm: opened without a skin id.");
    if (UISnakeEntity* preview = mUISnakeEntity.Get()) preview->ChangeSkin(mSkinId, std::nullopt);
    Opened();
}

UISnakeEntity* SkinShowForm::Preview() const { return mUISnakeEntity.Get(); }

void SkinShowForm::OnButton() {
    FormParts::PlaySound(FormParts::PressSound);
    Close(true);
}

void RewardSkinForm::Opened() { FormParts::PlaySound(FormParts::RewardShownSound); }

void SnakeShowForm::Opened() { QKDebug::Log("SnakeShowForm skin id: " + std::to_string(mSkinId)); }

}  // namespace qk::main
