// The score-unlock pop-up: its opening by the record's progress, the counting sequence, the video offer
// and its close.
#include "game/battle_ui/UnlockSkinForm.h"

#include <string>

#include "framework/core/QKDebug.h"
#include "game/battle_ui/BattleOffers.h"
#include "game/progression/TaskService.h"
#include "game/ui/FormParts.h"
#include "game/wardrobe/UISnakeEntity.h"
#include "runtime/engine/time/Time.h"
#include "runtime/engine/ui/Text.h"
#include "runtime/engine/ui/widgets/Button.h"

namespace qk::main {
namespace {

// Shows how far the battles' scores have come toward a skin, or offers the skin once the target is
// reached. OnOpen picks one of two modes from the record: below the target the CloseForm sequence
// counts and closes by itself, at the target the offer opens and its buttons decide. Both end in
// DoClose, and OnClose then clears the record in TaskService.
constexpr const char* kForm = "UnlockSkinForm";

// The record with a skin on offer and a target to reach; null otherwise.
const UnlockSkinData* Offered() {
    const UnlockSkinData* data = TaskService::Instance().UnlockSkinData();
    return data && data->SkinId > 0 && data->TargetScore > 0 ? data : nullptr;
}

}  // namespace

// Multiplies before dividing, since 450 / 1000 alone would be 0; the remainder is dropped, so 1999
// of 2000 gives 99.
int UnlockSkinForm::Percent(std::int64_t score, std::int64_t target) {
    return target > 0 ? static_cast<int>(score * 100 / target) : 0;
}

void UnlockSkinForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    engine::Transform& root = transform();
    mBtnClose = FormParts::Find<engine::Button>(root, kForm, "Contain/Btn_Close");
    mBtnAd = FormParts::Find<engine::Button>(root, kForm, "Contain/Btn_Ad");
    mText_Slider = FormParts::Find<engine::Text>(root, kForm, "Contain/Text_Slider");
    mUISnakeEntity = FormParts::Find<UnlockSnakeEntity>(root, kForm, "Contain/RawImageBg/SnakeNode");
    if (UnlockSnakeEntity* preview = mUISnakeEntity.Get()) preview->Init(mCurvy_Sin);
    if (engine::Button* close = mBtnClose.Get()) close->OnClick().Subscribe([this] { OnBtnCloseClick(); });
    if (engine::Button* ad = mBtnAd.Get()) ad->OnClick().Subscribe([this] { OnAdBtnClick(); });
}

void UnlockSkinForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // Comes before Offered() so that the choice below uses the record as this check leaves it.
    TaskService::Instance().CheckSkinState();
    // The pooled form may still show the last opening's controls; each mode turns on only its own.
    FormParts::SetShown(mBtnClose, false);
    FormParts::SetShown(mBtnAd, false);
    FormParts::SetShown(mText_Slider, false);
    const UnlockSkinData* data = Offered();
    if (!data) {
        // The results screen opens it only while a skin is on offer: the target was owned meanwhile, or
        // the record has no target to count toward. Nothing to show, so it goes again.
        QKDebug::Error("UnlockSkinForm: no skin with a score target is on offer.");
        DoClose();
        return;
    }
    if (UnlockSnakeEntity* preview = mUISnakeEntity.Get()) preview->ChangeSkin(data->SkinId, std::nullopt);
    if (data->NextScore < data->TargetScore) {
        FormParts::SetShown(mText_Slider, true);
        SetPercent(Percent(data->CurrScore, data->TargetScore));
        StartSequence(CloseForm());
    } else {
        m_Offer.Open();
        FormParts::SetShown(mBtnClose, true);
        FormParts::SetShown(mBtnAd, true);
    }
    // Takes the fraction from the raw scores, not the whole percent; Offered() has already ruled
    // out a zero target.
    if (UnlockSnakeEntity* preview = mUISnakeEntity.Get())
        preview->ChangeColor(static_cast<float>(data->NextScore) / static_cast<float>(data->TargetScore));
}

void UnlockSkinForm::OnClose(bool isShutdown, const std::any& userData) {
    m_Offer.Close();
    UGuiForm::OnClose(isShutdown, userData);
    TaskService::Instance().ClearData();
}

void UnlockSkinForm::SetPercent(int percent) {
    if (engine::Text* text = mText_Slider.Get()) text->SetText(std::to_string(percent) + "%");
}

engine::Sequence UnlockSkinForm::CloseForm() {
    float total = 0.0f;
    while (total < CountFromSeconds) {
        co_await engine::NextFrame();
        total += engine::Time::DeltaTime();
    }
    // Frames have passed since OnOpen, so the record is fetched and checked again. Only the two
    // percentages are kept across the waits below, not the pointer.
    if (const UnlockSkinData* data = Offered(); data && data->CurrScore < data->NextScore) {
        int from = Percent(data->CurrScore, data->TargetScore);
        const int to = Percent(data->NextScore, data->TargetScore);
        if (from < to) {
            SetPercent(from);
            // One step a frame: 200 to 500 of 1000 counts 20 to 50 in 30 frames, about half a
            // second at 60 frames a second.
            while (from < to) {
                co_await engine::NextFrame();
                total += engine::Time::DeltaTime();
                SetPercent(++from);
            }
        }
    }
    // Comes after the count, which needs the old and new scores apart; it also runs when there was
    // nothing to count.
    TaskService::Instance().ResetScore();
    // The total has run on since the start, so counting uses up part of the three seconds; a count
    // that outlasts them closes without further waiting.
    while (total < CloseAfterSeconds) {
        co_await engine::NextFrame();
        total += engine::Time::DeltaTime();
    }
    DoClose();
}

void UnlockSkinForm::OnAdBtnClick() {
    BattleOffers::PressSkinVideo(m_Offer, this, AdPlacement, [this] {
        // The purchase has to precede the close, because OnClose clears the record.
        TaskService::Instance().BuyUnlockSkin();
        DoClose();
    });
}

void UnlockSkinForm::OnBtnCloseClick() {
    FormParts::PlaySound(FormParts::PressSound);
    if (m_Offer.Settle()) DoClose();
}

void UnlockSkinForm::DoClose() { FormParts::CloseAnimated(*this); }

}  // namespace qk::main
