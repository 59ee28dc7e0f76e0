// The questionnaire (form 185): the questions of the questionnaire table with their answer buttons, a
// submit that is greyed while an answer is missing, and the showcase snake in the reward skin.
#pragma once

#include <vector>

#include "framework/core/QKEventArgs.h"
#include "game/battle/ShowcasePicture.h"
#include "game/menus/QuestionnaireItems.h"
#include "game/ui/CellList.h"
#include "game/ui/UGuiForm.h"

namespace engine {
class RawImage;
}

namespace qk::main {

// Main thread only. A queued pop-up: its close hands on to the next one. The answers live in
// TestAdService for the run, so an opening shows those given before. The showcase texture is made at
// each opening and released at its close; the answer notice is heard only while the form is open.
class QuestionnaireForm : public engine::Behaviour<QuestionnaireForm, UGuiForm> {
public:
    static constexpr int MissingAnswerTip = 6012;
    static constexpr int SubmitFailedTip = 6013;
    static constexpr float TipSeconds = 2.0f;

    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    // 6010 "RefreshQuestionnaireForm" with the question id: the mask and that question's marks.
    void OnEvent(appfw::EventSender sender, const QKEventArgs& e);
    void OnBtnCloseClick();
    void OnBtnSubmitClick();

    const CellList<ProblemItem>& Rows() const { return mItemList; }
    bool IsSubmitMasked() const;
    int ModelSnakeId() const { return modelSnakeId; }
    const ShowcasePicture& Picture() const { return m_Picture; }

private:
    void RefreshMask();

    engine::Ref<engine::RawImage> mSnakeRendererTextrue;
    engine::Ref<engine::GameObject> mBtnMask;
    engine::Ref<engine::RectTransform> mRect;
    engine::Ref<engine::Transform> mParent;
    engine::Ref<engine::Transform> mTemplate;
    CellList<ProblemItem> mItemList;
    std::vector<const QKQuestionnaireInfo*> infos;  // this opening's rows; looked up again at each opening
    ShowcasePicture m_Picture;
    int modelSnakeId = 0;
    int skinId = 0;
};

}  // namespace qk::main
