// The wardrobe (form 116): five pages behind a tab bar, the showcase snake's picture and the coin
// counter. The form switches the page, routes the wardrobe notices to the page that shows, and sets up
// and tears down the showcase snake and its camera.
#pragma once

#include <memory>
#include <vector>

#include "framework/core/QKEventArgs.h"
#include "game/ui/BigNum.h"
#include "game/ui/FormOwned.h"
#include "game/ui/UGuiForm.h"
#include "game/battle/ShowcasePicture.h"
#include "game/wardrobe_ui/ReactionGroupNode.h"
#include "game/wardrobe_ui/ReactionNode.h"
#include "game/wardrobe_ui/StaticFaceNode.h"
#include "game/wardrobe_ui/WardrobeTagItem.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/engine/scene/ReferenceFieldList.h"
#include "runtime/timer/TimerHandle.h"

namespace engine {
class RawImage;
class TemplateFields;
class Text;
class Transform;
}  // namespace engine

namespace qk::main {

class CultivateForm;
class CustomizeForm;
class FaceForm;
class SkinForm;

// Opened by form id, without user data (the skins page) or with a boxed page index. Main thread only. Its own close (the close control, "+", the back
// event) plays the close animation and runs once however often it is asked during its 0.5 s; closed by id
// from elsewhere the form skips the animation and the two notices but still hides the snake and camera.
class WardrobeForm : public engine::Behaviour<WardrobeForm, UGuiForm> {
public:
    static constexpr int m_DefaultPage = 2;       // the page every opening shows
    static constexpr float CloseSeconds = 0.5f;   // game time from the close animation to the close
    static constexpr int FacePage = 3;
    static constexpr int ReactionGroupPage = 4;
    static constexpr int OwnFaceTip = 4035;       // the face tab refused for skins with their own face

    // The page components, bound in the template.
    engine::Ref<SkinForm> mSkinItem;
    engine::Ref<CustomizeForm> mCustomizeItem;
    engine::Ref<CultivateForm> mCultivateItem;
    engine::Ref<FaceForm> mFaceItem;

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    // The shared menu background scrolls on; the showcase snake hears the opener's page once it shows.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    // The close animation, then the close; a close already under way is left to finish.
    void Close(bool ignoreFade) override;

    // Shows `page`; nothing when it shows already (unless `init`); the face page is refused while a skin
    // with its own face is worn (skins 42 to 45), with tip 4035.
    void RefreshFormByPage(int page, bool init);
    void RefreshGoldText();
    void OnNodeBtnClick(int index);
    void OnAddBtnClick();
    void OnCloseBtnClick();
    void OnEvent(appfw::EventSender sender, const QKEventArgs& e);

    int Page() const { return m_Page; }
    bool IsClosing() const { return m_Closing; }
    int ModelSnakeId() const { return modelSnakeId; }
    const std::vector<std::unique_ptr<WardrobeTagItem>>& Tags() const { return TagArray; }
    StaticFaceNode* PartNode() const { return mPartNode.get(); }
    ReactionGroupNode* GroupNode() const { return mReactionGroupNode.get(); }
    const ShowcasePicture& Picture() const { return m_Picture; }

    void ReadFields(engine::TemplateFields& fields);

private:
    // Skins that bring their own face: the face page does not apply to them.
    static bool HasOwnFace(int skinId);
    void OnWardrobeBack(appfw::EventSender sender, const appfw::GameEventArgs& e);
    void FinishClose(bool ignoreFade);
    void CancelCloseTimer();
    void ShowModelSnake();
    void HideModelSnake();

    FormOwned<std::vector<std::unique_ptr<WardrobeTagItem>>> TagArray;  // index = page
    FormOwned<std::unique_ptr<StaticFaceNode>> mPartNode;
    FormOwned<std::unique_ptr<ReactionNode>> mReactionNode;
    FormOwned<std::unique_ptr<ReactionGroupNode>> mReactionGroupNode;
    engine::Ref<engine::Text> GoldText;
    BigNum mBignum;
    engine::Ref<engine::Transform> mSnakeNode;
    engine::Ref<engine::RawImage> mSnakeRendererTextrue;
    ShowcasePicture m_Picture;
    int m_Page = 0;  // -1 after a close
    int modelSnakeId = 0;
    int m_PageForSnake = -1;  // the opener's page, told to the showcase snake once it is shown; -1 none
    bool m_Closing = false;
    timer::TimerHandle m_CloseTimer;

public:
    static constexpr engine::ReferenceFieldList ReferenceFields{
        engine::ReferenceField{"mSkinItem", &WardrobeForm::mSkinItem},
        engine::ReferenceField{"mCustomizeItem", &WardrobeForm::mCustomizeItem},
        engine::ReferenceField{"mCultivateItem", &WardrobeForm::mCultivateItem},
        engine::ReferenceField{"mFaceItem", &WardrobeForm::mFaceItem}};
};

}  // namespace qk::main
