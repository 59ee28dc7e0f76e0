// The questionnaire's question rows and answer buttons.
#include "game/menus/QuestionnaireItems.h"

#include <array>
#include <string>

#include "framework/core/GameEntryBase.h"
#include "game/data/tables/QKQuestionnaireInfo.h"
#include "game/progression/TestAdService.h"
#include "game/ui/FormParts.h"
#include "runtime/appfw/localization/LocalizationComponent.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Text.h"

namespace qk::main {
namespace {

// Draws a question with its answer buttons and turns a press into a stored answer.
// ProblemItem::Show fills the text lines, takes a button for each named answer through ShowItem,
// hides the buttons left over and then asks for the marks. A press writes to TestAdService without
// touching the mark itself; the marks are redrawn when SelctIndex runs. Texts go through
// Localised, which gives back the key when there is no localization component.
std::string Localised(std::string_view key) {
    appfw::LocalizationComponent* texts = GameEntryBase::Localization;
    return texts ? texts->GetString(key) : std::string(key);
}

// Just a single digit counts: "5" is shown as it is, while "6" and "10" are looked up as
// dictionary keys.
bool IsShownAsWritten(std::string_view name) { return name.size() == 1 && name[0] >= '0' && name[0] <= '5'; }

}  // namespace

// ---- BtnItem.

BtnItem::BtnItem(engine::Transform& tf) : ItemRender(tf) {
    mSelect = FormParts::Find<engine::GameObject>(tf, "BtnItem", "Image2");
    mText_Name = FormParts::Find<engine::Text>(tf, "BtnItem", "Text_Name");
    // The lambda holds this, so the item must keep its address for as long as the callback can
    // run.
    callback = [this](const std::any&) { OnBtnSelectClick(); };
}

void BtnItem::ShowName(std::string_view name) {
    if (engine::Text* text = mText_Name.Get()) text->SetText(IsShownAsWritten(name) ? std::string(name) : Localised(name));
    Show();
    FormParts::SetShown(mSelect, false);
}

void BtnItem::Show() { FormParts::SetShown(gameObject(), true); }
void BtnItem::Close() { FormParts::SetShown(gameObject(), false); }

void BtnItem::Select(int index) { FormParts::SetShown(mSelect, index == mIndex); }

bool BtnItem::IsSelected() const {
    const engine::GameObject* mark = mSelect.Get();
    return mark && mark->ActiveSelf();
}

// Positions start at 0 but recorded answers at 1, because 0 is the value the form enters for a
// question on opening.
void BtnItem::OnBtnSelectClick() { TestAdService::Instance().AddItem(mGroup, mIndex + 1); }

// ---- ProblemItem.

ProblemItem::ProblemItem(engine::Transform& tf) : ItemRender(tf) {
    mText_Tip1 = FormParts::Find<engine::Text>(tf, "ProblemItem", "Text_Tip1");
    mText_Tip2 = FormParts::Find<engine::Text>(tf, "ProblemItem", "Text_Tip2");
    mParent = FormParts::Find<engine::Transform>(tf, "ProblemItem", "BtnLayout");
    mTemplate = FormParts::Find<engine::Transform>(tf, "ProblemItem", "BtnLayout/BtnItem");
    FormParts::SetShown(mTemplate, false);
}

void ProblemItem::Show(const QKQuestionnaireInfo& info) {
    m_QuestionId = info.Id();
    // ShowItem counts up from here and uses num as the place of the next button. With the cells
    // "A", "" and "C" the buttons get places 0 and 1, so a press on "C" records 2, not 3.
    num = 0;
    if (engine::Text* line = mText_Tip1.Get())
        line->SetText(std::to_string(info.Id()) + "、" + Localised(info.QuestionnaireTip1()));
    const bool secondLine = !info.QuestionnaireTip2().empty();
    FormParts::SetShown(mText_Tip2, secondLine);
    if (engine::Text* line = mText_Tip2.Get(); line && secondLine) line->SetText(Localised(info.QuestionnaireTip2()));
    const std::array<const std::string*, 5> names{&info.Btn1Name(), &info.Btn2Name(), &info.Btn3Name(),
                                                  &info.Btn4Name(), &info.Btn5Name()};
    for (const std::string* name : names)
        if (!name->empty()) ShowItem(*name);
    for (std::size_t i = static_cast<std::size_t>(num); i < mItemList.size(); ++i) mItemList[i]->Close();
    FormParts::SetShown(gameObject(), true);
    // An answer given at an earlier opening of this run shows at once.
    SelctIndex(m_QuestionId);
}

void ProblemItem::ShowItem(std::string_view name) {
    BtnItem* button = mItemList.Reuse(static_cast<std::size_t>(num), mTemplate.Get(), mParent.Get());
    // Without a button num stays as it is, so it counts only the buttons really in use.
    if (!button) return;
    button->SetPlace(m_QuestionId, num);
    button->ShowName(name);
    ++num;
}

void ProblemItem::Close() {
    FormParts::SetShown(gameObject(), false);
    for (const auto& button : mItemList) button->Close();
}

void ProblemItem::SelctIndex(int group) {
    if (group != m_QuestionId) return;
    const int chosen = TestAdService::Instance().GetItemValue(group);
    for (const auto& button : mItemList) button->Select(chosen);
}

}  // namespace qk::main
