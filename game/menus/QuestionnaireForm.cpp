// The questionnaire's opening (rows, marks, showcase), its answer notices, and the submit.
#include "game/menus/QuestionnaireForm.h"

#include <cctype>

#include "game/battle/ShowcaseSnake.h"
#include "game/data/ConstantNotification.h"
#include "game/data/GameTables.h"
#include "game/data/tables/QKQuestionnaireInfo.h"
#include "game/progression/PlayerService.h"
#include "game/progression/TestAdService.h"
#include "game/sdk/SDKManager.h"
#include "game/ui/FormParts.h"
#include "game/ui/MsgDialogData.h"
#include "game/ui/UIManager.h"
#include "runtime/engine/ui/LayoutRebuilder.h"
#include "runtime/engine/ui/RawImage.h"
#include "runtime/engine/ui/RectTransform.h"

namespace qk::main {
namespace {

using Notice = Constant::Notification;
// Runs an opening of the questionnaire from the table rows to the reported answers. OnInit finds
// the layout parts; OnOpen then enters each question in TestAdService, draws its row and shows the
// snake in the reward skin. Answers are kept in the service, not in the form: the notice heard by
// OnEvent makes the form read the service again for the mask and the marks. OnBtnSubmitClick hands
// the rows to the service and closes the form on success, and OnClose takes down the banner, the
// snake and the rows.
constexpr const char* Owner = "QuestionnaireForm";
// Looked up twice in OnInit: as the rect whose layout is rebuilt, and as the transform that the
// rows are put under.
constexpr const char* ListPath = "Contain/SelectNode/Scroll View/Viewport/Content";

// The cast to unsigned char is needed because std::tolower is undefined for negative values other
// than EOF, and a plain char can be negative for bytes from 0x80 up.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

void QuestionnaireForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    const engine::Transform& root = transform();
    mSnakeRendererTextrue = FormParts::Find<engine::RawImage>(root, Owner, "Contain/SnakeNode/SnakeRenderTexture");
    FormParts::OnClick(root, Owner, "Contain/Btn_Close", [this] { OnBtnCloseClick(); });
    FormParts::OnClick(root, Owner, "Contain/SelectNode/SubmitBtn", [this] { OnBtnSubmitClick(); });
    mBtnMask = FormParts::Find<engine::GameObject>(root, Owner, "Contain/SelectNode/SubmitBtn/ImageMask");
    mRect = FormParts::Find<engine::RectTransform>(root, Owner, ListPath);
    mParent = FormParts::Find<engine::Transform>(root, Owner, ListPath);
    mTemplate = FormParts::Find<engine::Transform>(root, Owner, std::string(ListPath) + "/ProblemItem");
    FormParts::SetShown(mTemplate, false);
}

void QuestionnaireForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    SDKManager::Instance().ShowNativeBanner(UIFormId::QuestionnaireForm);
    // Through the form's subscription set, so the handler goes when the form closes.
    Subscriptions().AddNotification<QuestionnaireForm>(Notice::EventId_TestAd, *this, &QuestionnaireForm::OnEvent);
    TestAdService& service = TestAdService::Instance();
    infos = GameTables::Rows<QKQuestionnaireInfo>();
    engine::Transform* parent = mParent.Get();
    for (std::size_t i = 0; i < infos.size(); ++i) {
        // The question is entered before its row is drawn, because Show ends by reading that
        // question's answer back from the service.
        service.AddItem(infos[i]->Id(), 0);
        if (ProblemItem* row = mItemList.Reuse(i, mTemplate.Get(), parent)) row->Show(*infos[i]);
    }
    // Rows are kept between openings, so with 3 questions now and 5 at an earlier opening, the
    // rows at 3 and 4 are closed here.
    for (std::size_t i = infos.size(); i < mItemList.size(); ++i) mItemList[i]->Close();
    skinId = TestAdService::QuestionnaireSkinId;
    RefreshMask();
    modelSnakeId = ShowcaseSnake::Show(skinId);
    m_Picture.Show(mSnakeRendererTextrue.Get());
    if (engine::RectTransform* list = mRect.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*list);
    TestAdService::ReportEvent("questionnaire_show", true, "kt_abtest_mode",
                               {{"kt_game", std::to_string(PlayerService::Instance().userData.mPlayGameNums)}});
}

void QuestionnaireForm::OnClose(bool isShutdown, const std::any& userData) {
    UGuiForm::OnClose(isShutdown, userData);
    SDKManager::Instance().CloseNativeBanner(UIFormId::QuestionnaireForm);
    ShowcaseSnake::Hide(modelSnakeId);
    m_Picture.Hide();
    for (const auto& row : mItemList) row->Close();
    infos.clear();
    // During a shutdown the queue is left alone, so no further pop-up is started.
    if (!isShutdown) UIManager::ContinuePopUp();
    TestAdService::ReportEvent("questionnaire_close", true, "kt_abtest_mode");
}

void QuestionnaireForm::OnEvent(appfw::EventSender, const QKEventArgs& e) {
    if (e.EventType != Notice::RefreshQuestionnaireForm) return;
    // The pointer form of any_cast gives null when the payload is not an int, so such a notice is
    // dropped instead of throwing.
    const int* question = std::any_cast<int>(&e.UserData);
    if (!question) return;
    RefreshMask();
    for (const auto& row : mItemList) row->SelctIndex(*question);
}

void QuestionnaireForm::RefreshMask() { FormParts::SetShown(mBtnMask, TestAdService::Instance().GetSubmitStatus()); }

bool QuestionnaireForm::IsSubmitMasked() const {
    const engine::GameObject* mask = mBtnMask.Get();
    return mask && mask->ActiveSelf();
}

void QuestionnaireForm::OnBtnCloseClick() {
    FormParts::PlaySound(FormParts::CloseSound);
    FormParts::CloseAnimated(*this);
}

void QuestionnaireForm::OnBtnSubmitClick() {
    TestAdService& service = TestAdService::Instance();
    // Checked here too, whatever the mask shows; true means that an answer is still missing, and
    // the form stays open.
    if (service.GetSubmitStatus()) {
        UIManager::ShowTip(MsgDialogData(MissingAnswerTip, "", TipSeconds));
        return;
    }
    TestAdService::ReportEvent("questionnaire_click", true, "kt_abtest_mode");
    if (!service.SubmitQuestionnaire(infos)) {
        UIManager::ShowTip(MsgDialogData(SubmitFailedTip, "", TipSeconds));
        return;
    }
    // Collected before Close, since OnClose empties infos. Keys that differ only in case would
    // share one entry, with the later row's value standing.
    std::map<std::string, std::string> answers;
    for (const QKQuestionnaireInfo* info : infos)
        answers[Lower(info->EventKey())] = std::to_string(service.GetItemValue(info->Id()));
    TestAdService::ReportEvent("questionnaire_reward", true, "kt_abtest_mode", std::move(answers));
    Close(true);
}

}  // namespace qk::main
